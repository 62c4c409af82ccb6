// The award sets of every nation and body other than England, as tables: the awards of each set in
// creation order, then its decision days and month ends.
#include <array>

#include "base/date.h"
#include "code/award/award_manager.h"
#include "code/award/sets/table_awards.h"
#include "code/award/team_award.h"
#include "code/database/game_state.h"

namespace {

// Statistics of the competitions and players: goals, assists, men of the match, average rating, goals
// conceded per game.
constexpr int goals = 2, assists = 5, men_of_the_match = 12, rating = 17, conceded = 18;
// Position masks: every outfield player, goalkeeper, defenders, midfielders and so on.
constexpr int any = 0, keeper = 1, sweeper = 2, defender = 4, midfielder = 16, striker = 64, defenders = 6,
              central_midfield = 24, midfielders = 56, outfield = 126, every_position = -1;
// Young-player awards pass 21 or 23 as the last number of the statistics and ratings calls, and
// other awards pass this value in the same place. It stands for no age bound, so it has to stay
// above any age a player can reach.
constexpr int no_limit = 255;
// These name the third argument of the ratings calls. The handlers that decide on 20 or 29
// December, and the Swedish one on 1 December, ask for the calendar year. The spring decisions,
// such as the Irish on 1 May and the Greek on 30 May, ask for the season.
constexpr bool calendar = true, season = false;

// Works out a weekday number by building a real date and asking it, so nothing here depends on how
// DATE numbers its weekdays. The month counts from zero, as in every date of these tables: 0 is
// January and 11 is December.
std::int16_t weekday_of(int day, int month, int year)
{
    // The casts narrow plain ints to the argument types of DATE_from_dmy. They lose nothing for
    // real dates such as 7, 0, 2001, but a day or month outside the small types would be cut
    // without a word.
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year)).get_weekday();
}
// 7 January 2001 was a Sunday, the 8th a Monday.
std::int16_t sunday() { return weekday_of(7, 0, 2001); }
// Used for the World Cup decision, while sunday() serves the Scottish one. Both are functions
// rather than constants, so the date is built when a handler asks and not while the program is
// starting.
std::int16_t monday() { return weekday_of(8, 0, 2001); }

// The world player of the year: the managers of the national sides vote among ten nominees.
constexpr AWARD_SCOPE world_player_scope{5, -1, -1, -1, 10};

// A row's place in the array is its award number, which the handlers use as a plain literal, so
// inserting or moving a row shifts every later number. Here 0 to 2 are national, then each
// division has six rows from 3, 9, 15 and 21: team of the week, the manager, player and young
// player of the month, manager of the year, team of the year. The second division's manager of the
// year is therefore 15 + 4 = 19.
const AWARD_ROW scotland_rows[] = {
    {AWARD_KIND::year, "Scottish Player of the Year", 6000, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Scottish Top Goalscorer", 5000, 1500, nullptr, 1, 1, 1, false},
    {AWARD_KIND::year, "Scottish Young Player of the Year", 4000, 1000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "Scottish Premier Division Team of the Week", 2000, 0, "Scottish Premier Division", 1, 0, 1, true},
    {AWARD_KIND::month, "Scottish Premier Division Manager of the Month", 3000, 1000, "Scottish Premier Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Scottish Premier Division Player of the Month", 3500, 500, "Scottish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::month, "Scottish Premier Division Young Player of Month", 2500, 0, "Scottish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Scottish Premier Division Manager of the Year", 5000, 1500, "Scottish Premier Division", 1, 0, 0, false},
    {AWARD_KIND::team, "Scottish Premier Division Team of the Year", 4000, 500, "Scottish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Scottish First Division Team of the Week", 1000, 0, "Scottish First Division", 1, 0, 1, true},
    {AWARD_KIND::month, "Scottish First Division Manager of the Month", 2000, 0, "Scottish First Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Scottish First Division Player of the Month", 1500, 0, "Scottish First Division", 1, 0, 1, false},
    {AWARD_KIND::month, "Scottish First Division Young Player of Month", 1000, 0, "Scottish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Scottish First Division Manager of the Year", 3000, 0, "Scottish First Division", 1, 0, 0, false},
    {AWARD_KIND::team, "Scottish First Division Team of the Year", 3000, 0, "Scottish First Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Scottish Second Division Team of the Week", 0, 0, "Scottish Second Division", 1, 0, 1, true},
    {AWARD_KIND::month, "Scottish Second Division Manager of the Month", 500, 0, "Scottish Second Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Scottish Second Division Player of the Month", 500, 0, "Scottish Second Division", 1, 0, 1, false},
    {AWARD_KIND::month, "Scottish Second Division Young Player of Month", 200, 0, "Scottish Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Scottish Second Division Manager of the Year", 1000, 0, "Scottish Second Division", 1, 0, 0, false},
    {AWARD_KIND::team, "Scottish Second Division Team of the Year", 1000, 0, "Scottish Second Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Scottish Third Division Team of the Week", 0, 0, "Scottish Third Division", 1, 0, 1, true},
    {AWARD_KIND::month, "Scottish Third Division Manager of the Month", 200, 0, "Scottish Third Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Scottish Third Division Player of the Month", 200, 0, "Scottish Third Division", 1, 0, 1, false},
    {AWARD_KIND::month, "Scottish Third Division Young Player of Month", 100, 0, "Scottish Third Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Scottish Third Division Manager of the Year", 500, 0, "Scottish Third Division", 1, 0, 0, false},
    {AWARD_KIND::team, "Scottish Third Division Team of the Year", 500, 0, "Scottish Third Division", 1, 0, 1, false},
};
// One league, six awards. Number 0 is the weekly team, which no handler below decides, as holds
// for the team of the week rows of the other tables too. Numbers 1 to 4 are decided once a year by
// wales_day, and 5 is the monthly one, shared by wales_month and the season change.
const AWARD_ROW wales_rows[] = {
    {AWARD_KIND::team, "welsh team of the week", 1000, 500, "welsh premier division", 1, 0, 1, true},
    {AWARD_KIND::year, "welsh player of the year", 1500, 500, "welsh premier division", 1, 0, 1, false},
    {AWARD_KIND::year, "welsh young player of the year", 500, 250, "welsh premier division", 1, 0, 1, false},
    {AWARD_KIND::year, "welsh top goalscorer", 500, 250, "welsh premier division", 1, 1, 1, false},
    {AWARD_KIND::year, "welsh manager of the year", 2500, 1200, "welsh premier division", 1, 0, 0, false},
    {AWARD_KIND::month, "welsh manager of the month", 2000, 1000, "welsh premier division", 1, 0, 0, false},
};
// After the national award at 0 come two blocks of six, 1 to 6 and 7 to 12, in the same order:
// weekly team, player, young player, top goalscorer, manager of the year, manager of the month.
// The bar separates alternative names of one competition. The same strings are held again in
// ni_premier and ni_first, so a change to a league's names has to be made in both places.
const AWARD_ROW northern_ireland_rows[] = {
    {AWARD_KIND::year, "n. irish player of the year", 3000, 1500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "n. irish premier division team of the week", 1000, 500, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 0, 1, true},
    {AWARD_KIND::year, "n. irish premier division player of the year", 1500, 500, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 0, 1, false},
    {AWARD_KIND::year, "n. irish premier division young player of the year", 500, 250, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 0, 1, false},
    {AWARD_KIND::year, "n. irish premier division top goalscorer", 500, 250, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 1, 1, false},
    {AWARD_KIND::year, "n. irish premier division manager of the year", 2500, 1200, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 0, 0, false},
    {AWARD_KIND::month, "n. irish premier division manager of the month", 2000, 1000, "northern ireland premier division|irish league premier division|northern irish league premier division", 1, 0, 0, false},
    {AWARD_KIND::team, "n. irish first division team of the week", 500, 250, "northern ireland first division|irish league first division|northern irish league first division", 1, 0, 1, true},
    {AWARD_KIND::year, "n. irish first division player of the year", 500, 200, "northern ireland first division|irish league first division|northern irish league first division", 1, 0, 1, false},
    {AWARD_KIND::year, "n. irish first division young player of the year", 500, 250, "northern ireland first division|irish league first division|northern irish league first division", 1, 0, 1, false},
    {AWARD_KIND::year, "n. irish first division top goalscorer", 500, 250, "northern ireland first division|irish league first division|northern irish league first division", 1, 1, 1, false},
    {AWARD_KIND::year, "n. irish first division manager of the year", 1000, 500, "northern ireland first division|irish league first division|northern irish league first division", 1, 0, 0, false},
    {AWARD_KIND::month, "n. irish first division manager of the month", 500, 300, "northern ireland first division|irish league first division|northern irish league first division", 1, 0, 0, false},
};
// Numbers 0 to 2 are yearly national awards and 3 is the national player of the month. Two blocks
// of seven follow, 4 to 10 and 11 to 17, each opening with the weekly team and closing with the
// manager of the month. The older set uses these rows without number 3, which moves everything
// after it down by one.
const AWARD_ROW ireland_rows[] = {
    {AWARD_KIND::year, "Irish Player Of The Year", 3000, 1500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Irish Young Player Of The Year", 1500, 750, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Irish Personality of the Year", 0, 0, nullptr, 1, 0, 1, false},
    {AWARD_KIND::month, "irish player of the month", 3000, 1500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "Irish Premier Division Team Of The Week", 1000, 500, "Irish Premier Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Irish Premier Division Player Of The Year", 1500, 750, "Irish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Irish Premier Division Young Player Of The Year", 500, 250, "Irish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "irish league golden boot", 500, 250, "Irish Premier Division", 1, 1, 1, false},
    {AWARD_KIND::team, "Irish Premier Division Team Of The Year", 1500, 750, "Irish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Irish Premier Division Manager of the Year", 2500, 1200, "Irish Premier Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Irish Premier Division Manager of the Month", 2000, 1000, "Irish Premier Division", 1, 0, 0, false},
    {AWARD_KIND::team, "Irish First Division Team Of The Week", 500, 250, "Irish First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Irish First Division Player Of The Year", 750, 400, "Irish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Irish First Division Young Player Of The Year", 300, 150, "Irish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "irish league bronze boot", 500, 250, "Irish First Division", 1, 1, 1, false},
    {AWARD_KIND::team, "Irish First Division Team Of The Year", 500, 250, "Irish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Irish First Division Manager of the Year", 1000, 500, "Irish First Division", 1, 0, 0, false},
    {AWARD_KIND::month, "Irish First Division Manager of the Month", 1000, 500, "Irish First Division", 1, 0, 0, false},
};
// The blocks differ in length: two national rows, then 2 to 5 for the First Division, 6 to 8 for
// the Second and 9 to 10 for the Third. No formula fits them, so belgium_day names each award by
// its literal number.
const AWARD_ROW belgium_rows[] = {
    {AWARD_KIND::year, "Belgian Manager of the Year", 6000, 1500, nullptr, 1, 0, 0, false},
    {AWARD_KIND::year, "Belgian Golden Boot", 5000, 2500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "Belgian First Division Team of the Week", 0, 0, "Belgian First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Belgian First Division Top Goalscorer", 3000, 1500, "Belgian First Division", 1, 1, 1, false},
    {AWARD_KIND::year, "Belgian First Division Goalkeeper of the Year", 5000, 1500, "Belgian First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Belgian First Division Young Player of the Year|Belgian First Division Revelation of the Year", 4000, 1500, "Belgian First Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Belgian Second Division Team of the Week", 0, 0, "Belgian Second Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Belgian Second Division Top Goalscorer", 1500, 750, "Belgian Second Division", 1, 1, 1, false},
    {AWARD_KIND::year, "belgian second division revelation of the year", 1000, 700, "Belgian Second Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Belgian Third Division Team of the Week", 0, 0, "Belgian Third Division|Belgian Third Division A", 1, 0, 1, true},
    {AWARD_KIND::year, "Belgian Third Division Top Goalscorer", 750, 350, "Belgian Third Division|Belgian Third Division A", 1, 1, 1, false},
};
// After the national award each division has three rows, weekly team, player and young player,
// starting at 1, 4 and 7. denmark_day reaches them as 2 + 3 * d and 3 + 3 * d, so the blocks must
// stay equal in length and order.
const AWARD_ROW denmark_rows[] = {
    {AWARD_KIND::year, "Danish Player of the Year", 6000, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "Danish Premier Division Team of the Week", 0, 0, "Danish Premier Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Danish Premier Division Player of the Year", 5000, 1500, "Danish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Danish Premier Division Young Player of the Year", 4500, 1000, "Danish Premier Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Danish First Division Team of the Week", 0, 0, "Danish First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Danish First Division Player of the Year", 3000, 0, "Danish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Danish First Division Young Player of the Year", 2000, 0, "Danish First Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Danish Second Division Team of the Week", 0, 0, "Danish Second Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Danish Second Division Player of the Year", 2000, 0, "Danish Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Danish Second Division Young Player of Year", 1000, 0, "Danish Second Division", 1, 0, 1, false},
};
// Numbers 0 to 3 are national. The two divisions have five rows each, 4 to 8 and 9 to 13: top
// goalscorer, player and manager of the month, team of the year, and the weekly team last. The
// older set leaves out 6, 10 and 11, so its later numbers differ from these.
const AWARD_ROW finland_rows[] = {
    {AWARD_KIND::year, "Finnish Player of the Year", 3000, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Finnish Young Player of the Year", 1500, 1000, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Finnish Goalkeeper of the Year", 1000, 500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Finnish Manager of the Year", 2000, 1000, nullptr, 0, 0, 0, false},
    {AWARD_KIND::year, "Finnish Premier Division Top Goalscorer", 2500, 1250, "Finnish Premier Division", 0, 1, 1, false},
    {AWARD_KIND::month, "Finnish Premier Division Player of the Month", 1000, 500, "Finnish Premier Division", 0, 0, 1, false},
    {AWARD_KIND::month, "finnish premier division manager of the month", 1000, 500, "Finnish Premier Division", 0, 0, 0, false},
    {AWARD_KIND::team, "Finnish Premier Division Team of the Year", 0, 0, "Finnish Premier Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Finnish Premier Division Team of the Week", 0, 0, "Finnish Premier Division", 0, 0, 1, true},
    {AWARD_KIND::year, "Finnish First Division Top Goalscorer", 1200, 600, "Finnish First Division", 0, 1, 1, false},
    {AWARD_KIND::month, "finnish first division player of the month", 500, 200, "Finnish First Division", 0, 0, 1, false},
    {AWARD_KIND::month, "finnish first division manager of the month", 500, 200, "Finnish First Division", 0, 0, 0, false},
    {AWARD_KIND::team, "Finnish First Division Team of the Year", 0, 0, "Finnish First Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Finnish First Division Team of the Week", 0, 0, "Finnish First Division", 0, 0, 1, true},
};
// Six national rows, then blocks of five from 6, 11 and 16: weekly team, team of the year, the
// players' own award, player of the year, goalkeeper. france_day computes its numbers from that
// spacing, for example 10 + 5 * 2 = 20 for the last row, the goalkeeper of the third league.
const AWARD_ROW france_rows[] = {
    {AWARD_KIND::year, "French Manager of the Year", 6000, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "French Player of the Year", 7000, 4500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "French Foreign Player of the Year", 6500, 3500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "French Under-23 Player of the Year", 5000, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "French Most Popular Player of the Year", 5000, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "French Most Unpopular Player of the Year", 0, 0, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "French First Division Team of the Week|French First Team of the Week", 0, 0, "French First Division", 1, 0, 1, true},
    {AWARD_KIND::team, "french first division team of the year", 0, 0, "French First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French Players First Division Player of the Year", 6000, 2000, "French First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French First Division Player of the Year", 6000, 2500, "French First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French First Division Goalkeeper of the Year", 5500, 1500, "French First Division", 1, 0, 1, false},
    {AWARD_KIND::team, "French Second Division Team of the Week", 0, 0, "French Second Division", 1, 0, 1, true},
    {AWARD_KIND::team, "french second division team of the year", 0, 0, "French Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French Players Second Division Player of the Year", 4500, 1000, "French Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French Second Division Player of the Year", 4500, 1500, "French Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "French Second Division Goalkeeper of the Year", 4000, 500, "French Second Division", 1, 0, 1, false},
    {AWARD_KIND::team, "french national team of the week", 0, 0, "French National", 1, 0, 1, true},
    {AWARD_KIND::team, "french national team of the year", 0, 0, "French National", 1, 0, 1, false},
    {AWARD_KIND::year, "french players national player of the year", 4500, 1000, "French National", 1, 0, 1, false},
    {AWARD_KIND::year, "french national player of the year", 1500, 700, "French National", 1, 0, 1, false},
    {AWARD_KIND::year, "french national goalkeeper of the year", 1000, 500, "French National", 1, 0, 1, false},
};
// The first five rows must stay in the order goalkeeper, sweeper, defender, midfielder, striker,
// because germany_day walks a list of position masks in that order and counts the award up
// alongside. Number 5 is the award over all positions. Blocks of four follow at 6 and 10: weekly
// team, player of the month, manager of the year, top goalscorer.
const AWARD_ROW germany_rows[] = {
    {AWARD_KIND::year, "German Goalkeeper of the Year", 6000, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "German Sweeper of the Year", 6500, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "German Defender of the Year", 6500, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "German Midfielder of the Year", 6500, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "German Striker of the Year", 7000, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "German Player of the Year", 7500, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "German First Division Team of the Week", 0, 0, "German First Division", 1, 2, 1, true},
    {AWARD_KIND::month, "German First Division Player of the Month", 6000, 2000, "German First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "German First Division Manager of the Year", 6000, 2000, "German First Division", 1, 0, 0, false},
    {AWARD_KIND::year, "German First Division Top Goalscorer", 5000, 2000, "German First Division", 1, 1, 1, false},
    {AWARD_KIND::team, "German Second Division Team of the Week", 0, 0, "German Second Division", 1, 2, 1, true},
    {AWARD_KIND::month, "German Second Division Player of the Month", 4500, 1000, "German Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "German Second Division Manager of the Year", 4500, 1000, "German Second Division", 1, 0, 0, false},
    {AWARD_KIND::year, "German Second Division Top Goalscorer", 3000, 1000, "German Second Division", 1, 1, 1, false},
};
// Numbers 0 to 2 are national, 3 to 6 belong to the Premier Division and 7 to 9 to the First. The
// national rows carry no competition, yet holland_day decides all three from the Premier Division,
// so the league comes from the handler and not from the row.
const AWARD_ROW holland_rows[] = {
    {AWARD_KIND::year, "Dutch Manager of the Year", 6000, 1500, nullptr, 1, 0, 0, false},
    {AWARD_KIND::year, "Dutch Goalkeeper of the Year", 5000, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Dutch Young Player of the Year", 6000, 2500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "Dutch Premier Division Team of the Week", 0, 0, "Dutch Premier Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Dutch Premier Division Player of the Year", 6000, 2500, "Dutch Premier Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Dutch Premier Division Top Goalscorer", 6000, 2500, "Dutch Premier Division", 1, 1, 1, false},
    {AWARD_KIND::year, "Dutch Premier Division Golden Boot", 6000, 2500, "Dutch Premier Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Dutch First Division Team of the Week", 0, 0, "Dutch First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Dutch First Division Player of the Year", 4000, 1000, "Dutch First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "Dutch First Division Golden Boot", 4000, 1000, "Dutch First Division", 0, 0, 1, false},
};
// Serie A has ten rows, 0 to 9, and each of the other six divisions has five, from 10, 15, 20, 25,
// 30 and 35. The three C2 groups come last, from 25 on, so the set can be cut short there without
// renumbering the rest.
const AWARD_ROW italy_rows[] = {
    {AWARD_KIND::team, "Italian Serie A Team of the Week", 0, 0, "Italian Serie A", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie A Team of the Year", 6500, 2500, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Manager of the Year", 7000, 2500, "Italian Serie A", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie A Player of the Year", 8500, 5000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Young Player of the Year", 7500, 4000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Top Goalscorer", 8000, 5000, "Italian Serie A", 1, 1, 1, false},
    {AWARD_KIND::year, "Italian Serie A Defender of the Year", 7500, 5000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Goalkeeper of the Year", 7500, 5000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Italian Player of the Year", 7500, 5000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie A Foreign Player of the Year", 7500, 5000, "Italian Serie A", 1, 0, 1, false},
    {AWARD_KIND::team, "Italian Serie B Team of the Week", 0, 0, "Italian Serie B", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie B Team of the Year", 3500, 1750, "Italian Serie B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie B Manager of the Year", 5000, 1500, "Italian Serie B", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie B Player of the Year", 6000, 2000, "Italian Serie B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie B Top Goalscorer", 5500, 2000, "Italian Serie B", 1, 1, 1, false},
    {AWARD_KIND::team, "Italian Serie C1/A Team of the Week", 0, 0, "Italian Serie C1/A", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie C1/A Team of the Year", 1500, 750, "Italian Serie C1/A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C1/A Manager of the Year", 3000, 1000, "Italian Serie C1/A", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie C1/A Player of the Year", 4500, 1500, "Italian Serie C1/A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C1/A Top Goalscorer", 2000, 1000, "Italian Serie C1/A", 1, 1, 1, false},
    {AWARD_KIND::team, "Italian Serie C1/B Team of the Week", 0, 0, "Italian Serie C1/B", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie C1/B Team of the Year", 1500, 750, "Italian Serie C1/B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C1/B Manager of the Year", 3000, 1000, "Italian Serie C1/B", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie C1/B Player of the Year", 4500, 1500, "Italian Serie C1/B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C1/B Top Goalscorer", 2000, 1000, "Italian Serie C1/B", 1, 1, 1, false},
    {AWARD_KIND::team, "Italian Serie C2/A Team of the Week", 0, 0, "Italian Serie C2/A", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie C2/A Team of the Year", 500, 250, "Italian Serie C2/A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/A Manager of the Year", 3000, 1000, "Italian Serie C2/A", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie C2/A Player of the Year", 4500, 1500, "Italian Serie C2/A", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/A Top Goalscorer", 1000, 500, "Italian Serie C2/A", 1, 1, 1, false},
    {AWARD_KIND::team, "Italian Serie C2/B Team of the Week", 0, 0, "Italian Serie C2/B", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie C2/B Team of the Year", 500, 250, "Italian Serie C2/B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/B Manager of the Year", 3000, 1000, "Italian Serie C2/B", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie C2/B Player of the Year", 4500, 1500, "Italian Serie C2/B", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/B Top Goalscorer", 1000, 500, "Italian Serie C2/B", 1, 1, 1, false},
    {AWARD_KIND::team, "Italian Serie C2/C Team of the Week", 0, 0, "Italian Serie C2/C", 1, 0, 1, true},
    {AWARD_KIND::team, "Italian Serie C2/C Team of the Year", 500, 250, "Italian Serie C2/C", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/C Manager of the Year", 3000, 1000, "Italian Serie C2/C", 1, 0, 0, false},
    {AWARD_KIND::year, "Italian Serie C2/C Player of the Year", 4500, 1500, "Italian Serie C2/C", 1, 0, 1, false},
    {AWARD_KIND::year, "Italian Serie C2/C Top Goalscorer", 1000, 500, "Italian Serie C2/C", 1, 1, 1, false},
};
// Rows 0 to 4 follow the order of the position list in norway_day: overall, goalkeeper, defender,
// midfielder, attacker. The divisions then have three rows each, weekly team, manager of the month
// and player of the month, at 5 to 7 and 8 to 10.
const AWARD_ROW norway_rows[] = {
    {AWARD_KIND::year, "Norwegian Player of the Year", 6000, 2250, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Norwegian Goalkeeper of the Year", 4000, 1000, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Norwegian Defender of the Year", 4000, 1000, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Norwegian Midfielder of the Year", 4000, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Norwegian Attacker of the Year", 4000, 1750, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "Norwegian Premier Division Team of the Week", 3000, 500, "Norwegian Premier Division", 0, 1, 1, true},
    {AWARD_KIND::month, "Norwegian Premier Division Manager of the Month", 3000, 1500, "Norwegian Premier Division", 0, 0, 0, false},
    {AWARD_KIND::month, "Norwegian Premier Division Player of the Month", 3000, 1500, "Norwegian Premier Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Norwegian First Division Team of the Week", 1000, 100, "Norwegian First Division", 0, 1, 1, true},
    {AWARD_KIND::month, "Norwegian First Division Manager of the Month", 1500, 750, "Norwegian First Division", 0, 0, 0, false},
    {AWARD_KIND::month, "Norwegian First Division Player of the Month", 1000, 500, "Norwegian First Division", 0, 0, 1, false},
};
// Two blocks of six, 0 to 5 and 6 to 11, with no national rows before them. portugal_day takes the
// start of a block and adds a fixed offset, so a row added to one division has to be added at the
// same place in the other.
const AWARD_ROW portugal_rows[] = {
    {AWARD_KIND::team, "Portuguese Premier Division Team of the Week|Portuguese Premier League Team of the Week", 0, 0, "Portuguese Premier Division|Portuguese Premier League", 1, 0, 1, true},
    {AWARD_KIND::year, "Portuguese Premier Division Player of the Year|Portuguese Premier League Player of the Year", 5000, 1750, "Portuguese Premier Division|Portuguese Premier League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Premier Division Most Man of the Match|Portuguese Premier League Most Man of the Match", 5000, 1500, "Portuguese Premier Division|Portuguese Premier League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Premier Division Top Goalscorer|Portuguese Premier League Top Goalscorer", 5000, 2000, "Portuguese Premier Division|Portuguese Premier League", 1, 1, 1, false},
    {AWARD_KIND::team, "Portuguese Premier Division Team of the Year|Portuguese Premier League Team of the Year", 4500, 1500, "Portuguese Premier Division|Portuguese Premier League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Premier League Manager of the Year", 6000, 3000, "Portuguese Premier Division|Portuguese Premier League", 1, 0, 0, false},
    {AWARD_KIND::team, "Portuguese Second Division Team of the Week|Portuguese Second League Team of the Week", 0, 0, "Portuguese Second Division|Portuguese Second League", 1, 0, 1, true},
    {AWARD_KIND::year, "Portuguese Second Division Player of the Year|Portuguese Second League Player of the Year", 2500, 500, "Portuguese Second Division|Portuguese Second League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Second Division Most Man of the Match|Portuguese Second League Most Man of the Match", 2500, 500, "Portuguese Second Division|Portuguese Second League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Second Division Top Goalscorer|Portuguese Second League Top Goalscorer", 2500, 750, "Portuguese Second Division|Portuguese Second League", 1, 1, 1, false},
    {AWARD_KIND::team, "Portuguese Second Division Team of the Year|Portuguese Second League Team of the Year", 2200, 750, "Portuguese Second Division|Portuguese Second League", 1, 0, 1, false},
    {AWARD_KIND::year, "Portuguese Second League Manager of the Year", 3000, 1500, "Portuguese Second Division|Portuguese Second League", 1, 0, 0, false},
};
// Two national rows, then three for each division: weekly team at 2 and 5, top goalscorer at 3 and
// 6, goalkeeper at 4 and 7. The national player at 1 is decided from the First Division's ratings,
// although its row names no competition.
const AWARD_ROW spain_rows[] = {
    {AWARD_KIND::year, "Spanish Manager of the Year", 6000, 2500, nullptr, 1, 0, 0, false},
    {AWARD_KIND::year, "Spanish Player of the Year", 8000, 4500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "Spanish First Division Team of the Week", 0, 0, "Spanish First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Spanish First Division Top Goalscorer", 8000, 5500, "Spanish First Division", 1, 1, 1, false},
    {AWARD_KIND::year, "Spanish First Division Goalkeeper of the Year", 6000, 3000, "Spanish First Division", 1, 0, 1, false},
    {AWARD_KIND::team, "Spanish Second Division Team of the Week", 0, 0, "Spanish Second Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Spanish Second Division Top Goalscorer", 4000, 2700, "Spanish Second Division", 1, 1, 1, false},
    {AWARD_KIND::year, "Spanish Second Division Goalkeeper of the Year", 3000, 1500, "Spanish Second Division", 1, 0, 1, false},
};
// Rows 3 to 6 are the goalkeeper, defender, midfielder and forward awards, in the order in which
// sweden_day counts through its position list. The weekly team and top goalscorer of the Premier
// Division are 7 and 8, and 9 is the weekly team of the First Division under either of its two
// names.
const AWARD_ROW sweden_rows[] = {
    {AWARD_KIND::year, "Swedish Manager of the Year", 4000, 500, nullptr, 1, 0, 0, false},
    {AWARD_KIND::year, "Swedish Player of the Year", 5000, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Swedish Fans Player of the Year", 4500, 2500, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Swedish Goalkeeper of the Year", 3000, 1000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Swedish Defender of the Year", 3000, 1000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Swedish Midfielder of the Year", 300, 1000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "Swedish Forward of the Year", 3000, 100, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "Swedish Premier Division Team of the Week", 1000, 0, "Swedish Premier Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Swedish Premier Division Top Goalscorer", 5000, 2500, "Swedish Premier Division", 1, 1, 1, false},
    {AWARD_KIND::team, "Swedish First Division Team of the Week|Swedish First Division North Team of the Week", 500, 0, "Swedish First Division|Swedish First Division North", 1, 0, 1, true},
};
// Three blocks of three: weekly team, player, top goalscorer. The second-level leagues may be
// called north and south, a and b, or a2/a and a2/b. The bar lists these alternatives, and
// croatia_day passes the same strings, so both copies have to agree.
const AWARD_ROW croatia_rows[] = {
    {AWARD_KIND::team, "croatian first division team of the week", 0, 0, "croatian first division|croatian a1 division", 1, 2, 1, true},
    {AWARD_KIND::year, "Croatian first division player of the year", 1500, 800, "croatian first division|croatian a1 division", 1, 0, 1, false},
    {AWARD_KIND::year, "croatian first division top goalscorer", 1200, 600, "croatian first division|croatian a1 division", 1, 1, 1, false},
    {AWARD_KIND::team, "croatian second division a team of the week", 0, 0, "croatian second division north|croatian second division a|croatian a2/a division", 1, 2, 1, true},
    {AWARD_KIND::year, "croatian second division a player of the year", 700, 400, "croatian second division north|croatian second division a|croatian a2/a division", 1, 0, 1, false},
    {AWARD_KIND::year, "croatian second division a top goalscorer", 700, 400, "croatian second division north|croatian second division a|croatian a2/a division", 1, 1, 1, false},
    {AWARD_KIND::team, "croatian second division b team of the week", 0, 0, "croatian second division south|croatian second division b|croatian a2/b division", 1, 2, 1, true},
    {AWARD_KIND::year, "croatian second division b player of the year", 700, 400, "croatian second division south|croatian second division b|croatian a2/b division", 1, 0, 1, false},
    {AWARD_KIND::year, "croatian second division b top goalscorer", 700, 400, "croatian second division south|croatian second division b|croatian a2/b division", 1, 1, 1, false},
};
// Two national rows, then four for each division from 2 and 6: weekly team, player, manager, top
// goalscorer. greece_day starts its offsets at the player, so it passes 3 and 7 rather than the
// first row of the block.
const AWARD_ROW greece_rows[] = {
    {AWARD_KIND::year, "greek player of the year", 4000, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "greek foreign player of the year", 4000, 2000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::team, "greek premier division team of the week", 0, 0, "greek premier division|Greek National A Division", 1, 0, 1, true},
    {AWARD_KIND::year, "greek premier division player of the year", 2000, 1000, "greek premier division|Greek National A Division", 1, 0, 1, false},
    {AWARD_KIND::year, "greek premier division manager of the year", 2000, 1000, "greek premier division|Greek National A Division", 1, 0, 0, false},
    {AWARD_KIND::year, "greek premier division top goalscorer", 2000, 1000, "greek premier division|Greek National A Division", 1, 1, 1, false},
    {AWARD_KIND::team, "greek second division team of the week", 0, 0, "greek second division|Greek National B Division", 1, 0, 1, true},
    {AWARD_KIND::year, "greek second division player of the year", 1000, 500, "greek second division|Greek National B Division", 1, 0, 1, false},
    {AWARD_KIND::year, "greek second division manager of the year", 1000, 500, "greek second division|Greek National B Division", 1, 0, 0, false},
    {AWARD_KIND::year, "greek second division top goalscorer", 1000, 500, "greek second division|Greek National B Division", 1, 1, 1, false},
};
// Two blocks of five, 0 to 4 and 5 to 9: weekly team, player, young player, manager of the year,
// manager of the month. poland_day counts from the player at 1 and 6, and the monthly rows at 4
// and 9 are left to poland_month.
const AWARD_ROW poland_rows[] = {
    {AWARD_KIND::team, "polish first division team of the week", 0, 0, "Polish First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "polish first division player of the year", 3000, 0, "Polish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "polish first division young player of the YEAR", 2000, 0, "Polish First Division", 1, 0, 1, false},
    {AWARD_KIND::year, "polish first division manager of the year", 2500, 1200, "Polish First Division", 1, 0, 0, false},
    {AWARD_KIND::month, "polish first division manager of the month", 2000, 1000, "Polish First Division", 1, 0, 0, false},
    {AWARD_KIND::team, "polish second division team of the week", 0, 0, "Polish Second Division", 1, 0, 1, true},
    {AWARD_KIND::year, "polish second division player of the year", 2000, 0, "Polish Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "polish second division young player of the year", 1000, 0, "Polish Second Division", 1, 0, 1, false},
    {AWARD_KIND::year, "polish second division manager of the year", 1500, 1000, "Polish Second Division", 1, 0, 0, false},
    {AWARD_KIND::month, "polish second division manager of the month", 1000, 500, "Polish Second Division", 1, 0, 0, false},
};
// The national award at 0, then weekly team, team of the year and player of the month for each
// division, at 1 to 3 and 4 to 6. The monthly rows 3 and 6 are the ones that have to be moved on
// to each new season.
const AWARD_ROW russia_rows[] = {
    {AWARD_KIND::year, "russian player of the year", 4000, 2000, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "russian premier division team of the week", 0, 0, "russian premier division", 0, 3, 1, true},
    {AWARD_KIND::team, "russian premier division team of the year", 0, 0, "russian premier division", 0, 3, 1, false},
    {AWARD_KIND::month, "russian premier division player of the month", 4000, 2000, "russian premier division", 0, 0, 1, false},
    {AWARD_KIND::team, "russian first division team of the week", 0, 0, "russian first division", 0, 3, 1, true},
    {AWARD_KIND::team, "russian first division team of the year", 0, 0, "russian first division", 0, 3, 1, false},
    {AWARD_KIND::month, "russian first division player of the month", 1000, 500, "russian first division", 0, 0, 1, false},
};
// The awards called first division belong to the competition "turkish 2. division category a". The
// award name and the competition name are separate texts, and the handler has to pass the
// competition's name, not the one in the award's title.
const AWARD_ROW turkey_rows[] = {
    {AWARD_KIND::year, "turkish player of the year", 3000, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "turkish manager of the year", 2000, 1000, nullptr, 0, 0, 0, false},
    {AWARD_KIND::team, "turkish premier division team of the week", 0, 0, "turkish premier division", 0, 0, 1, true},
    {AWARD_KIND::team, "turkish premier division team of the year", 0, 0, "turkish premier division", 0, 0, 1, false},
    {AWARD_KIND::team, "turkish first division team of the week", 0, 0, "turkish 2. division category a", 0, 0, 1, true},
    {AWARD_KIND::team, "turkish first division team of the year", 0, 0, "turkish 2. division category a", 0, 0, 1, false},
};
// Both rows are weekly teams, so this set needs no yearly or monthly decision and its table
// further down gives no handler for either.
const AWARD_ROW argentina_rows[] = {
    {AWARD_KIND::team, "Argentinian Premier Division Team of the Week", 2000, 0, "Argentine Premier Division", 1, 0, 1, true},
    {AWARD_KIND::team, "Argentinian Second Division Team of the Week", 1000, 0, "Argentine Second Division", 1, 0, 1, true},
};
// Number 0 is the weekly team, 1 to 3 are monthly and 4 to 8 yearly, all for one league. Many
// awards have two alternative names, and their order differs from row to row, so neither half of a
// name can be taken as the standard one.
const AWARD_ROW australia_rows[] = {
    {AWARD_KIND::team, "australian nsl team of the week", 1000, 500, "australian national soccer league", 1, 0, 1, true},
    {AWARD_KIND::month, "australian manager of the month|australian nsl manager of the month", 1500, 700, "australian national soccer league", 1, 0, 0, false},
    {AWARD_KIND::month, "australian player of the month|australian nsl player of the month", 1000, 500, "australian national soccer league", 1, 0, 1, false},
    {AWARD_KIND::month, "australian nsl young player of the month|australian young player of the month", 800, 400, "australian national soccer league", 1, 0, 1, false},
    {AWARD_KIND::year, "australian player of the year|australian nsl player of the year", 2000, 1000, "australian national soccer league", 1, 0, 1, false},
    {AWARD_KIND::year, "australian nsl u21 player of the year|australian nsl young player of the year", 1500, 750, "australian national soccer league", 1, 0, 1, false},
    {AWARD_KIND::year, "australian goalkeeper of the year|australian nsl goalkeeper of the year", 1500, 750, "australian national soccer league", 1, 0, 1, false},
    {AWARD_KIND::year, "australian top goalscorer|australian nsl leading goalscorer", 1500, 750, "australian national soccer league", 1, 1, 1, false},
    {AWARD_KIND::year, "australian manager of the year|australian nsl manager of the year", 1500, 750, "australian national soccer league", 1, 0, 0, false},
};
// The first four rows are national and name no competition, but japan_day fills them all from the
// top league. The two leagues follow with a weekly team and a team of the year each, at 4 and 5,
// then 6 and 7.
const AWARD_ROW japan_rows[] = {
    {AWARD_KIND::year, "Japanese Manager of the Year", 5000, 0, nullptr, 0, 0, 0, false},
    {AWARD_KIND::year, "Japanese Player of the Year", 5500, 1500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Japanese Top Goalscorer", 5000, 500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "Japanese Young Player of the Year", 3000, 100, nullptr, 0, 0, 1, false},
    {AWARD_KIND::team, "Japanese J-League 1 Team of the Week|Japanese League 1 Team of the Week", 2000, 0, "Japanese J-League 1|Japanese League 1", 1, 0, 1, true},
    {AWARD_KIND::team, "Japanese J-League 1 Team of the Year|Japanese League 1 Team of the Year", 3000, 100, "Japanese J-League 1|Japanese League 1", 0, 0, 1, false},
    {AWARD_KIND::team, "Japanese J-League 2 Team of the Week|Japanese League 2 Team of the Week", 1000, 0, "Japanese J-League 2|Japanese League 2", 1, 0, 1, true},
    {AWARD_KIND::team, "Japanese J-League 2 Team of the Year|Japanese League 2 Team of the Year", 1500, 50, "Japanese J-League 2|Japanese League 2", 0, 0, 1, false},
};
// No row names a competition, so the handler has to supply one: korea_day passes "Korean League"
// for the manager and the team of the year, and the nation for the player awards. Number 1 is the
// one monthly award.
const AWARD_ROW korea_rows[] = {
    {AWARD_KIND::team, "South Korean Best 11 Of The Year", 2500, 1200, nullptr, 0, 0, 1, false},
    {AWARD_KIND::month, "South Korean Player Of The Month", 1500, 750, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "South Korean Manager Of The Year", 1000, 500, nullptr, 0, 0, 0, false},
    {AWARD_KIND::year, "South Korean Player Of The Year", 1500, 500, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "South Korean Top Goal Scorer Of The Year", 1000, 500, nullptr, 0, 1, 1, false},
    {AWARD_KIND::year, "South Korean Young Player Of The Year", 500, 400, nullptr, 0, 0, 1, false},
    {AWARD_KIND::year, "South Korean Most Assisted Player Of The Year", 1000, 500, nullptr, 0, 0, 1, false},
};
// The monthly award comes first here, at 0, and the yearly ones follow as 1 to 6. There is no team
// of the week, and the All-Pro team at 6 is decided once, with the season's other awards.
const AWARD_ROW usa_rows[] = {
    {AWARD_KIND::month, "MLS Player of the Month", 3000, 0, "American Major League", 0, 0, 1, false},
    {AWARD_KIND::year, "MLS Manager of the Year", 5000, 0, "American Major League", 0, 0, 0, false},
    {AWARD_KIND::year, "MLS Scoring Champion", 5000, 500, "American Major League", 0, 1, 1, false},
    {AWARD_KIND::year, "MLS Goalkeeper of the Year", 5000, 500, "American Major League", 0, 0, 1, false},
    {AWARD_KIND::year, "MLS Defender of the Year", 5000, 500, "American Major League", 0, 0, 1, false},
    {AWARD_KIND::year, "MLS Rookie of the Year", 4000, 500, "American Major League", 0, 0, 1, false},
    {AWARD_KIND::team, "MLS All-Pro Team", 3500, 100, "American Major League", 0, 0, 1, false},
};
// Row 0 is a single player's award and row 1 a team, so world_cup_day fetches them through
// different calls, year_award and team_award.
const AWARD_ROW world_cup_rows[] = {
    {AWARD_KIND::year, "World Cup Golden Boot", 9000, 7000, "FIFA World Cup", 0, 1, 1, false},
    {AWARD_KIND::team, "World Cup Dream Team", 8500, 6750, "FIFA World Cup", 0, 0, 1, false},
};
// The first row is the one award that carries a scope of its own, because it is voted on rather
// than taken from ratings alone. Rows 2 to 5 have to stay in the order Africa, Europe, South
// America, Oceania, which is the order of the continent list in international_day. The older set
// stops before Oceania.
const AWARD_ROW international_rows[] = {
    {AWARD_KIND::year, "FIFA World Player of the Year", 9000, 8000, nullptr, 1, 0, 1, false, &world_player_scope},
    {AWARD_KIND::year, "World Footballer of the Year", 9000, 8000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "African Footballer of the Year", 7000, 5250, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "European Footballer of the Year", 9000, 8000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "South American Footballer of the Year", 7000, 6000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "oceania player of the year", 5000, 3000, nullptr, 1, 0, 1, false},
};
// The order goalkeeper, defender, midfielder, striker matches the position list in european_day,
// which counts the award number up as it goes.
const AWARD_ROW european_rows[] = {
    {AWARD_KIND::year, "European Goalkeeper of the Year", 8000, 7000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "European Defender of the Year", 8000, 7000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "European Midfielder of the Year", 8000, 7000, nullptr, 1, 0, 1, false},
    {AWARD_KIND::year, "European Striker of the Year", 8000, 7000, nullptr, 1, 0, 1, false},
};
// Two national divisions with five rows each, 0 to 4 and 5 to 9, then twelve state championships
// with four rows each from 10: weekly team, best player, top goalscorer, best goalkeeper. The last
// state therefore holds 54 to 57. The states have to stand in the order of brazilian_states, since
// brazil_day uses a state's place in that list to compute its awards.
const AWARD_ROW brazil_rows[] = {
    {AWARD_KIND::team, "Brazilian 1st Division Team of the Week", 2000, 0, "Brazilian National First Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian 1st Division Player of the Year", 6000, 3500, "Brazilian National First Division", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian 1st Division Top Goalscorer", 7000, 3000, "Brazilian National First Division", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian 1st Division Young Player of the Year", 5000, 2500, "Brazilian National First Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian 1st Division Team of the Year", 5000, 2000, "Brazilian National First Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian 2nd Division Team of the Week", 1000, 0, "Brazilian National Second Division", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian 2nd Division Player of the Year", 3000, 500, "Brazilian National Second Division", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian 2nd Division Top Goalscorer", 3500, 500, "Brazilian National Second Division", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian 2nd Division Young Player of the Year", 2500, 1000, "Brazilian National Second Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian 2nd Division Team of the Year", 2500, 100, "Brazilian National Second Division", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Bahia Team of the Week", 500, 0, "Brazilian Bahia State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Bahia Best Player", 5000, 1500, "Brazilian Bahia State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Bahia Top Goalscorer", 4500, 1000, "Brazilian Bahia State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Bahia Best Goalkeeper", 3000, 0, "Brazilian Bahia State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Central Team of the Week", 500, 0, "Brazilian Central State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Central Best Player", 5000, 1500, "Brazilian Central State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Central Top Goalscorer", 4500, 1000, "Brazilian Central State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Central Best Goalkeeper", 3000, 0, "Brazilian Central State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Ga\xFA" "cho Team of the Week", 500, 0, "Brazilian Ga\xFA" "cho State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Ga\xFA" "cho Best Player", 5000, 1500, "Brazilian Ga\xFA" "cho State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Ga\xFA" "cho Top Goalscorer", 4500, 1000, "Brazilian Ga\xFA" "cho State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Ga\xFA" "cho Best Goalkeeper", 3000, 0, "Brazilian Ga\xFA" "cho State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Goi\xE1" "s Team of the Week", 500, 0, "Brazilian Goi\xE1" "s State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Goi\xE1" "s Best Player", 5000, 1500, "Brazilian Goi\xE1" "s State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Goi\xE1" "s Top Goalscorer", 4500, 1000, "Brazilian Goi\xE1" "s State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Goi\xE1" "s Best Goalkeeper", 3000, 0, "Brazilian Goi\xE1" "s State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Minas Gerais Team of the Week", 500, 0, "Brazilian Minas Gerais State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Minas Gerais Best Player", 5000, 1500, "Brazilian Minas Gerais State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Minas Gerais Top Goalscorer", 4500, 1000, "Brazilian Minas Gerais State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Minas Gerais Best Goalkeeper", 3000, 0, "Brazilian Minas Gerais State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian North Team of the Week", 500, 0, "Brazilian North State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian North Best Player", 5000, 1500, "Brazilian North State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian North Top Goalscorer", 4500, 1000, "Brazilian North State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian North Best Goalkeeper", 3000, 0, "Brazilian North State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Northeast Team of the Week", 500, 0, "Brazilian Northeast State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Northeast Best Player", 5000, 1500, "Brazilian Northeast State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Northeast Top Goalscorer", 4500, 1000, "Brazilian Northeast State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Northeast Best Goalkeeper", 3000, 0, "Brazilian Northeast State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Paran\xE1" " Team of the Week", 500, 0, "Brazilian Paran\xE1" " State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Paran\xE1" " Best Player", 5000, 1500, "Brazilian Paran\xE1" " State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Paran\xE1" " Top Goalscorer", 4500, 1000, "Brazilian Paran\xE1" " State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Paran\xE1" " Best Goalkeeper", 3000, 0, "Brazilian Paran\xE1" " State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Pernambuco Team of the Week", 500, 0, "Brazilian Pernambuco State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Pernambuco Best Player", 5000, 1500, "Brazilian Pernambuco State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Pernambuco Top Goalscorer", 4500, 1000, "Brazilian Pernambuco State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Pernambuco Best Goalkeeper", 3000, 0, "Brazilian Pernambuco State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Rio de Janeiro Team of the Week", 500, 0, "Brazilian Rio de Janeiro State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Rio de Janeiro Best Player", 5000, 1500, "Brazilian Rio de Janeiro State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Rio de Janeiro Top Goalscorer", 4500, 1000, "Brazilian Rio de Janeiro State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Rio de Janeiro Best Goalkeeper", 3000, 0, "Brazilian Rio de Janeiro State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian Santa Catarina Team of the Week", 500, 0, "Brazilian Santa Catarina State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian Santa Catarina Best Player", 5000, 1500, "Brazilian Santa Catarina State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian Santa Catarina Top Goalscorer", 4500, 1000, "Brazilian Santa Catarina State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian Santa Catarina Best Goalkeeper", 3000, 0, "Brazilian Santa Catarina State Championship", 0, 0, 1, false},
    {AWARD_KIND::team, "Brazilian S\xE3" "o Paulo Team of the Week", 500, 0, "Brazilian S\xE3" "o Paulo State Championship", 1, 0, 1, true},
    {AWARD_KIND::year, "Brazilian S\xE3" "o Paulo Best Player", 5000, 1500, "Brazilian S\xE3" "o Paulo State Championship", 0, 0, 1, false},
    {AWARD_KIND::year, "Brazilian S\xE3" "o Paulo Top Goalscorer", 4500, 1000, "Brazilian S\xE3" "o Paulo State Championship", 0, 1, 1, false},
    {AWARD_KIND::year, "Brazilian S\xE3" "o Paulo Best Goalkeeper", 3000, 0, "Brazilian S\xE3" "o Paulo State Championship", 0, 0, 1, false},
};

// The older sets reuse the newer rows and list by number the ones they have. An award's number in
// the older set is its place in this list, not its row: the manager of the month in row 10 stands
// at place 9 here. Row 3, the one left out, is also the award named beside the two Irish sets in
// the list of places.
const std::int8_t old_ireland_kept[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
// Rows 6, 10 and 11, three of the four monthly awards, are missing. The team of the year in row 7
// thus becomes award 6, and the First Division's top goalscorer and team of the year, rows 9 and
// 12, become 8 and 9. old_finland_day passes exactly those numbers.
const std::int8_t old_finland_kept[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 13};
// Leaves out both teams of the year, rows 7 and 12, and the whole third league from 16 on. Row 8
// becomes award 7 and row 13 becomes 11, so the steps between the divisions are no longer those of
// the newer set.
const std::int8_t old_france_kept[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15};
// Only the Oceania award, row 5, is left out. As it is the last row, the numbers of the others do
// not change, and both international sets can share one day handler.
const std::int8_t old_international_kept[] = {0, 1, 2, 3, 4};

// ---- The British Isles ----

const char* const scottish_divisions[] = {"Scottish Premier Division", "Scottish First Division", "Scottish Second Division",
                                          "Scottish Third Division"};

// Runs the yearly decisions and the season change as two separate checks, so neither depends on
// the other falling on the same day. The day handlers of the other sets with monthly awards are
// built in the same way.
void scotland_day(TABLE_AWARDS& s, const DATE& today)
{
    // The date is 23 May, and it is the one national award day here that also passes a weekday,
    // Sunday.
    if (is_award_day(today, 23, 4, sunday())) {
        // Manager of the year is the fifth row of a division's block, so the four divisions give
        // 7, 13, 19 and 25.
        for (int d = 0; d < 4; ++d) s.manager_of_year(today, 7 + 6 * d, scottish_divisions[d]);
        // The three national awards are found through the nation's name rather than through a
        // competition. They differ only in statistic and age bound: average rating for the player,
        // the same with 21 for the young player, and goals for the top goalscorer.
        s.player_stats(0, "Scotland", nullptr, nullptr, nullptr, rating, any, no_limit);
        s.player_stats(2, "Scotland", nullptr, nullptr, nullptr, rating, any, 21);
        s.player_stats(1, "Scotland", nullptr, nullptr, nullptr, goals, any, no_limit);
        // Team of the year closes each block, giving 8, 14, 20 and 26, the last being the final
        // row of the table.
        for (int d = 0; d < 4; ++d) s.team_of_season(8 + 6 * d, scottish_divisions[d]);
    }
    // Each division hands over its three monthly awards, for example 10, 11 and 12 for the First
    // Division. An award left out of these lists would stay on the months of the season that has
    // ended.
    if (s.season_change_day(today))
        for (int d = 0; d < 4; ++d) s.new_year({4 + 6 * d, 5 + 6 * d, 6 + 6 * d}, today.year);
}

// Decides twelve awards at the end of a month, three for each division.
void scotland_month(TABLE_AWARDS& s)
{
    for (int d = 0; d < 4; ++d) s.manager_of_month(4 + 6 * d, scottish_divisions[d]);
    // The manager calls name the league, but the player calls give only the award number and an
    // age bound. Here -1 goes with the open award and 21 with the young player's.
    for (int d = 0; d < 4; ++d) {
        s.player_of_month(5 + 6 * d, -1);
        s.player_of_month(6 + 6 * d, 21);
    }
}

// Decides the four yearly awards of the one league on 11 May. Player and young player use the same
// statistic and differ only in the bound of 21, so one man may qualify for both.
void wales_day(TABLE_AWARDS& s, const DATE& today)
{
    const char* league = "welsh premier division";
    if (is_award_day(today, 11, 4)) {
        s.comp_stats(1, league, rating, any, no_limit);
        s.comp_stats(3, league, goals, any, no_limit);
        s.comp_stats(2, league, rating, any, 21);
        s.manager_of_year(today, 4, league);
    }
    if (s.season_change_day(today)) s.new_year({5}, today.year);
}

// The award number 5 has to agree with the one given to new_year in wales_day, as both refer to
// the same monthly list.
void wales_month(TABLE_AWARDS& s) { s.manager_of_month(5, "welsh premier division"); }

// Kept as shared constants because the day and the month handler both need them. The parts between
// bars are alternative names of one league, to be passed on whole and not split by the caller.
const char* const ni_premier = "northern ireland premier division|irish league premier division|northern irish league premier division";
const char* const ni_first = "northern ireland first division|irish league first division|northern irish league first division";

// Decides the national award from ratings over the season, then runs both leagues through one loop
// with the number of the league's first yearly award. Adding 0 to 3 gives player, young player,
// top goalscorer and manager, so the First Division uses 8 to 11.
void northern_ireland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 20, 4)) {
        s.ratings(today, 0, season, "Northern Ireland", nullptr, nullptr, nullptr, nullptr, 0, no_limit);
        for (const auto& [league, first] : {std::pair{ni_premier, 2}, std::pair{ni_first, 8}}) {
            s.comp_stats(first, league, rating, any, no_limit);
            s.comp_stats(first + 2, league, goals, any, no_limit);
            s.comp_stats(first + 1, league, rating, any, 21);
            s.manager_of_year(today, first + 3, league);
        }
    }
    // 6 and 12 are the managers of the month, the last row of each block. They lie just past the
    // yearly awards that the loop above covers.
    if (s.season_change_day(today)) s.new_year({6, 12}, today.year);
}

void northern_ireland_month(TABLE_AWARDS& s)
{
    s.manager_of_month(6, ni_premier);
    s.manager_of_month(12, ni_first);
}

// The Irish decisions with the first award of each division's block (the old set lacks the player of the
// month, so its numbers run one lower).
void ireland_decide(TABLE_AWARDS& s, const DATE& today, int premier, int first_division)
{
    // The three national awards are told apart by their arguments. The second adds an age bound of
    // 23. The third, the personality award, gives the nation in the fourth name position instead
    // of the first and passes 5 where the other two pass 0.
    s.ratings(today, 0, season, "Republic Of Ireland", nullptr, nullptr, nullptr, nullptr, 0, no_limit);
    s.ratings(today, 1, season, "Republic Of Ireland", nullptr, nullptr, nullptr, nullptr, 0, 23);
    s.ratings(today, 2, season, nullptr, nullptr, nullptr, "Republic Of Ireland", nullptr, 5, no_limit);
    // The pairs can share one list although the names differ in length, because std::pair deduces
    // a plain const char* from a literal. The newer set passes 5 and 12 and the older one 4 and
    // 11, so the top goalscorer of the Premier Division is 7 or 6.
    for (const auto& [league, first] : {std::pair{"Irish Premier Division", premier}, std::pair{"Irish First Division", first_division}}) {
        s.comp_stats(first, league, rating, any, no_limit);
        s.comp_stats(first + 1, league, rating, any, 23);
        s.comp_stats(first + 2, league, goals, any, no_limit);
        s.team_of_season(first + 3, league);
        s.manager_of_year(today, first + 4, league);
    }
}

// The newer set, which holds the national player of the month as award 3. Its season change
// therefore lists three monthly awards where the older set lists two.
void ireland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 1, 4)) ireland_decide(s, today, 5, 12);
    if (s.season_change_day(today)) s.new_year({3, 10, 17}, today.year);
}

// The national player of the month at 3 is decided without naming a league, then the two managers
// of the month at 10 and 17, the closing rows of their blocks.
void ireland_month(TABLE_AWARDS& s)
{
    s.player_of_month(3, -1);
    s.manager_of_month(10, "Irish Premier Division");
    s.manager_of_month(17, "Irish First Division");
}

// Same day, 1 May, and same decisions as the newer set, with each block starting one lower. The
// monthly awards move down with it, from 10 and 17 to 9 and 16.
void old_ireland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 1, 4)) ireland_decide(s, today, 4, 11);
    if (s.season_change_day(today)) s.new_year({9, 16}, today.year);
}

// There is no call for a player of the month, because the older set does not hold that award.
// Number 3 here is the Premier Division's weekly team.
void old_ireland_month(TABLE_AWARDS& s)
{
    s.manager_of_month(9, "Irish Premier Division");
    s.manager_of_month(16, "Irish First Division");
}

// ---- Belgium to the Netherlands ----

void belgium_day(TABLE_AWARDS& s, const DATE& today)
{
    // The golden boot covers the calendar year and has its own day, 29 December. The other awards
    // cover a season and wait for 6 June.
    if (is_award_day(today, 29, 11)) s.ratings(today, 1, calendar, nullptr, "Belgium", nullptr, nullptr, nullptr, 0, no_limit);
    // The national manager award is decided from the First Division alone. The numbers are not in
    // rising order, but each call fills one award by its number, so only the number has to match
    // the table.
    if (is_award_day(today, 6, 5)) {
        const char* first = "Belgian First Division";
        s.manager_of_year(today, 0, first);
        s.comp_stats(3, first, goals, any, no_limit);
        s.comp_stats(4, first, rating, keeper, no_limit);
        s.comp_stats(5, first, rating, any, 23);
        s.comp_stats(7, "Belgian Second Division", goals, any, no_limit);
        s.comp_stats(10, "Belgian Third Division|Belgian Third Division A", goals, any, no_limit);
        s.comp_stats(8, "Belgian Second Division", rating, any, 23);
    }
}

// The national award is taken over the calendar year on 20 December, and the division awards come
// from the season's ratings on 6 June. For d = 2 the loop fills 8 and 9, the last two rows.
void denmark_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 20, 11)) s.ratings(today, 0, calendar, "Denmark", nullptr, nullptr, nullptr, nullptr, 0, no_limit);
    if (is_award_day(today, 6, 5)) {
        const char* const divisions[] = {"Danish Premier Division", "Danish First Division", "Danish Second Division"};
        for (int d = 0; d < 3; ++d) {
            s.comp_stats(2 + 3 * d, divisions[d], rating, any, no_limit);
            s.comp_stats(3 + 3 * d, divisions[d], rating, any, 21);
        }
    }
}

// Holds what both Finnish sets share. Awards 0 to 4 have the same numbers in each, and only the
// three later ones come in as arguments, because the older set lacks some rows between them. The
// newer set passes 7, 9 and 12, the older one 6, 8 and 9.
void finland_decide(TABLE_AWARDS& s, const DATE& today, int team_premier, int scorer_first, int team_first)
{
    // The nation moves between the four name positions from one award to the next, and a null
    // leaves a position open. Since all four are plain strings, a name put in the wrong place
    // still compiles and quietly changes who can win.
    s.player_stats(0, nullptr, nullptr, nullptr, "Finland", rating, any, no_limit);
    s.player_stats(1, "Finland", "Finland", nullptr, nullptr, rating, any, 21);
    s.player_stats(2, nullptr, "Finland", nullptr, nullptr, rating, keeper, no_limit);
    s.manager_of_year(today, 3, "Finnish Premier Division");
    s.comp_stats(4, "Finnish Premier Division", goals, any, no_limit);
    s.team_of_season(team_premier, "Finnish Premier Division");
    s.comp_stats(scorer_first, "Finnish First Division", goals, any, no_limit);
    s.team_of_season(team_first, "Finnish First Division");
}

void finland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 15, 10)) finland_decide(s, today, 7, 9, 12);
    // The season runs within one calendar year, May to October in the set's table, and the months
    // to come belong to the year after the change day. Hence today.year + 1, where the sets whose
    // season crosses the new year pass today.year.
    if (s.season_change_day(today)) s.new_year({5, 6, 10, 11}, today.year + 1);
}

// Player and manager of the month exist for both divisions, so four awards are decided, the same
// four that finland_day moves on at the season change.
void finland_month(TABLE_AWARDS& s)
{
    s.manager_of_month(6, "Finnish Premier Division");
    s.manager_of_month(11, "Finnish First Division");
    s.player_of_month(5, -1);
    s.player_of_month(10, -1);
}

// Shares the decision day, 15 November, with the newer set. Only award 5 is moved on, because it
// is the one monthly award this set holds.
void old_finland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 15, 10)) finland_decide(s, today, 6, 8, 9);
    if (s.season_change_day(today)) s.new_year({5}, today.year + 1);
}

// Number 5 is the Premier Division's player of the month in both sets, as the first row left out
// comes right after it.
void old_finland_month(TABLE_AWARDS& s) { s.player_of_month(5, -1); }

// Shared by both French sets, which is possible because awards 0 to 5 have the same numbers in
// each. The foreign player's award also fills the third name position with the home nation, as the
// Greek one does. The most popular and most unpopular player awards differ only in the number
// before the age bound, 3 and 4.
void france_december(TABLE_AWARDS& s, const DATE& today)
{
    s.ratings(today, 1, calendar, "France", nullptr, nullptr, nullptr, nullptr, 0, no_limit);
    s.ratings(today, 2, calendar, nullptr, "France", "France", nullptr, nullptr, 0, no_limit);
    s.ratings(today, 4, calendar, nullptr, "France", nullptr, nullptr, nullptr, 3, no_limit);
    s.ratings(today, 5, calendar, nullptr, "France", nullptr, nullptr, nullptr, 4, no_limit);
}

// The December awards look at the calendar year and the June ones at the season. In June the
// manager and the under-23 award come from the First Division, then each division fills four of
// its five rows, leaving the weekly team.
void france_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 20, 11)) france_december(s, today);
    if (is_award_day(today, 6, 5)) {
        s.manager_of_year(today, 0, "French First Division");
        s.comp_stats(3, "French First Division", rating, any, 23);
        const char* const divisions[] = {"French First Division", "French Second Division", "French National"};
        for (int d = 0; d < 3; ++d) {
            s.comp_stats(8 + 5 * d, divisions[d], rating, any, no_limit);
            s.comp_stats(10 + 5 * d, divisions[d], rating, keeper, no_limit);
            // Of the two player awards in a block, the players' own one goes by average rating and
            // this one by goals. The outfield mask, 126, is the sum of all position bits except
            // the goalkeeper's 1.
            s.comp_stats(9 + 5 * d, divisions[d], goals, outfield, no_limit);
            s.team_of_season(7 + 5 * d, divisions[d]);
        }
    }
}

// The same two days as the newer set but with two divisions and no team of the year. The calls are
// written out because the blocks have lost a row each: the First Division uses 7 to 9 and the
// Second 11 to 13.
void old_france_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 20, 11)) france_december(s, today);
    if (is_award_day(today, 6, 5)) {
        s.manager_of_year(today, 0, "French First Division");
        s.comp_stats(3, "French First Division", rating, any, 23);
        s.comp_stats(7, "French First Division", rating, any, no_limit);
        s.comp_stats(9, "French First Division", rating, keeper, no_limit);
        s.comp_stats(8, "French First Division", goals, outfield, no_limit);
        s.comp_stats(11, "French Second Division", rating, any, no_limit);
        s.comp_stats(13, "French Second Division", rating, keeper, no_limit);
        s.comp_stats(12, "French Second Division", goals, outfield, no_limit);
    }
}

void germany_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 6, 5)) {
        int award = 0;
        // The masks are walked in the order of the first five rows, with the award counted up in
        // each call, so 0 is the goalkeeper and 4 the striker. Each mask here is a single bit,
        // which keeps sweeper (2) and defender (4) apart, while the combined mask of 6 used by
        // other nations joins them.
        for (const int positions : {keeper, sweeper, defender, midfielder, striker})
            s.player_stats(award++, "Germany", "Germany", nullptr, nullptr, rating, positions, no_limit);
        s.comp_stats(9, "German First Division", goals, any, no_limit);
        s.comp_stats(13, "German Second Division", goals, any, no_limit);
        // Award 5 passes -1, in which every bit is set, so the mask matches any position a player
        // can hold.
        s.player_stats(5, "Germany", "Germany", nullptr, nullptr, rating, every_position, no_limit);
        s.manager_of_year(today, 8, "German First Division");
        s.manager_of_year(today, 12, "German Second Division");
    }
    if (s.season_change_day(today)) s.new_year({7, 11}, today.year);
}

// Monthly awards exist for players only, at 7 and 11. The managers are judged once a year, at 8
// and 12.
void germany_month(TABLE_AWARDS& s)
{
    s.player_of_month(7, -1);
    s.player_of_month(11, 20);
}

void holland_day(TABLE_AWARDS& s, const DATE& today)
{
    const char* premier = "Dutch Premier Division";
    const char* first = "Dutch First Division";
    if (is_award_day(today, 20, 11)) {
        // Both golden boots are decided over the calendar year on 20 December, each limited to one
        // league by the name after the nations. The country is given under two names because it
        // may be listed under either.
        s.ratings(today, 6, calendar, nullptr, "Netherlands|Holland", nullptr, nullptr, premier, 0, no_limit);
        s.ratings(today, 9, calendar, nullptr, "Netherlands|Holland", nullptr, nullptr, first, 0, no_limit);
    }
    // All the other yearly awards are decided on 25 March, since the month counts from zero.
    if (is_award_day(today, 25, 2)) {
        s.manager_of_year(today, 0, premier);
        s.comp_stats(1, premier, rating, keeper, no_limit);
        s.comp_stats(2, premier, rating, any, 21);
        s.comp_stats(4, premier, rating, any, no_limit);
        s.comp_stats(5, premier, goals, any, no_limit);
        s.comp_stats(8, first, rating, any, no_limit);
    }
}

// ---- Italy to Turkey ----

const char* const italian_divisions[] = {"Italian Serie A", "Italian Serie B", "Italian Serie C1/A", "Italian Serie C1/B",
                                         "Italian Serie C2/A", "Italian Serie C2/B", "Italian Serie C2/C"};

// Decides every yearly award of the Italian leagues on 6 June, with the number of divisions
// settled once at the start. Serie A is written out by hand because of its extra awards, and the
// other divisions go through loops over equal blocks.
void italy_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 6, 5)) return;
    // With four divisions the highest award touched is 24, the top goalscorer of C1/B. With seven
    // it is 39. The three C2 groups are therefore left alone unless the extended state is on, and
    // the 25 in the set's table marks the same border.
    const int divisions = s.extended_now() ? 7 : 4;
    // Each division's block: team of the week, team of the year, manager, player, top goalscorer; Serie A
    // has five more, so the others start at 10.
    auto block = [](int d) { return d == 0 ? 0 : 5 + 5 * d; };
    // The manager is the third row in every block, so Serie A can join this loop: block gives 0,
    // 10, 15 and so on, and the awards are 2, 12, 17 up to 37.
    for (int d = 0; d < divisions; ++d) s.manager_of_year(today, block(d) + 2, italian_divisions[d]);
    const char* serie_a = italian_divisions[0];
    s.comp_stats(3, serie_a, rating, any, no_limit);
    s.comp_stats(4, serie_a, rating, any, 23);
    s.comp_stats(6, serie_a, rating, defenders, no_limit);
    s.comp_stats(7, serie_a, rating, keeper, no_limit);
    s.comp_stats(5, serie_a, goals, any, no_limit);
    // This award and the next both count goals in Serie A and differ in where "Italy" stands. The
    // home player's award gives it in the first extra position, the foreign player's in the third,
    // so the two must not be swapped.
    s.comp_stats(8, serie_a, goals, any, no_limit, "Italy");
    s.comp_stats(9, serie_a, goals, any, no_limit, nullptr, nullptr, "Italy");
    // Starts at 1 because Serie A has another award at offset 4: its top goalscorer is 5, and 4 is
    // the young player.
    for (int d = 1; d < divisions; ++d) {
        s.comp_stats(block(d) + 3, italian_divisions[d], rating, any, no_limit);
        s.comp_stats(block(d) + 4, italian_divisions[d], goals, any, no_limit);
    }
    for (int d = 0; d < divisions; ++d) s.team_of_season(block(d) + 1, italian_divisions[d]);
}

// Decides the five national awards on 20 November with one loop over positions. Midfielders are
// chosen with the mask 24, which is narrower than the 56 used for the Swedish and European
// midfielder awards.
void norway_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 20, 10)) {
        int award = 0;
        for (const int positions : {any, keeper, defenders, central_midfield, striker})
            s.player_stats(award++, nullptr, nullptr, nullptr, "Norway", rating, positions, no_limit);
    }
    // Norway's season also lies within one calendar year, April to October in its table, so the
    // monthly awards move on to the year after the change day.
    if (s.season_change_day(today)) s.new_year({6, 7, 9, 10}, today.year + 1);
}

// The two managers of the month come first, then the two players. The four numbers are those given
// to new_year in norway_day.
void norway_month(TABLE_AWARDS& s)
{
    s.manager_of_month(6, "Norwegian Premier Division");
    s.manager_of_month(9, "Norwegian First Division");
    s.player_of_month(7, -1);
    s.player_of_month(10, -1);
}

// Fills five awards for each league on 6 June. The offsets 1 to 5 leave out the weekly team at 0,
// so the second league, starting at 6, uses 7 to 11. Besides rating and goals it uses the count of
// man-of-the-match awards, which no other handler here does.
void portugal_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 6, 5)) return;
    for (const auto& [league, first] : {std::pair{"Portuguese Premier Division|Portuguese Premier League", 0},
                                        std::pair{"Portuguese Second Division|Portuguese Second League", 6}}) {
        s.comp_stats(first + 2, league, men_of_the_match, any, no_limit);
        s.comp_stats(first + 3, league, goals, any, no_limit);
        s.comp_stats(first + 1, league, rating, any, no_limit);
        s.team_of_season(first + 4, league);
        s.manager_of_year(today, first + 5, league);
    }
}

// On 16 June both goalkeeper awards are decided by goals conceded per game, the one use of that
// statistic here; other nations judge goalkeepers by average rating. For that figure a low value
// is the good one, unlike goals or rating.
void spain_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 16, 5)) return;
    s.manager_of_year(today, 0, "Spanish First Division");
    s.comp_stats(3, "Spanish First Division", goals, any, no_limit);
    s.comp_stats(6, "Spanish Second Division", goals, any, no_limit);
    s.comp_stats(4, "Spanish First Division", conceded, keeper, no_limit);
    s.comp_stats(7, "Spanish Second Division", conceded, keeper, no_limit);
    s.comp_stats(1, "Spanish First Division", rating, any, no_limit);
}

// The player's award and the fans' award have the same nation, period and age bound, and only the
// number before the bound, 0 or 3, tells them apart.
void sweden_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 1, 11)) return;
    s.manager_of_year(today, 0, "Swedish Premier Division");
    s.ratings(today, 1, calendar, nullptr, nullptr, nullptr, "Sweden", nullptr, 0, no_limit);
    s.ratings(today, 2, calendar, nullptr, nullptr, nullptr, "Sweden", nullptr, 3, no_limit);
    int award = 3;
    // Counts from 3, so goalkeeper, defender, midfielder and forward get 3 to 6. The defender mask
    // 6 takes in sweepers as well, and the midfielder mask 56 joins three position bits.
    for (const int positions : {keeper, defenders, midfielders, striker})
        s.player_stats(award++, nullptr, nullptr, nullptr, "Sweden", rating, positions, no_limit);
    s.comp_stats(8, "Swedish Premier Division", goals, any, no_limit);
}

// On 30 May each of the three leagues fills two awards. For d = 1 these are 4 and 5, the player
// and the top goalscorer of the northern group.
void croatia_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 30, 4)) return;
    const char* const divisions[] = {"croatian first division|croatian a1 division",
                                     "croatian second division north|croatian second division a|croatian a2/a division",
                                     "croatian second division south|croatian second division b|croatian a2/b division"};
    for (int d = 0; d < 3; ++d) {
        s.comp_stats(1 + 3 * d, divisions[d], rating, any, no_limit);
        s.comp_stats(2 + 3 * d, divisions[d], goals, any, no_limit);
    }
}

// The national player is chosen from ratings over the season. The foreign player's award instead
// uses the player statistics and names Greece twice, in the first and third positions. The leagues
// then fill 3 to 5 and 7 to 9.
void greece_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 30, 4)) return;
    s.ratings(today, 0, season, "Greece", nullptr, nullptr, nullptr, nullptr, 0, no_limit);
    s.player_stats(1, "Greece", nullptr, "Greece", nullptr, rating, any, no_limit);
    for (const auto& [league, first] : {std::pair{"greek premier division|Greek National A Division", 3},
                                        std::pair{"greek second division|Greek National B Division", 7}}) {
        s.comp_stats(first, league, rating, any, no_limit);
        s.manager_of_year(today, first + 1, league);
        s.comp_stats(first + 2, league, goals, any, no_limit);
    }
}

// On 30 May player and young player share a statistic and differ in the bound of 21. The season
// change is checked outside that block, so the monthly lists still move on when no award is due.
void poland_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 30, 4))
        for (const auto& [league, first] : {std::pair{"Polish First Division", 1}, std::pair{"Polish Second Division", 6}}) {
            s.comp_stats(first, league, rating, any, no_limit);
            s.comp_stats(first + 1, league, rating, any, 21);
            s.manager_of_year(today, first + 2, league);
        }
    if (s.season_change_day(today)) s.new_year({4, 9}, today.year);
}

// Only managers have a monthly award here, the last row of each league's block.
void poland_month(TABLE_AWARDS& s)
{
    s.manager_of_month(4, "Polish First Division");
    s.manager_of_month(9, "Polish Second Division");
}

// The yearly decisions come on 30 November, after the last month that the set's table counts.
void russia_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 30, 10)) {
        s.player_stats(0, nullptr, nullptr, nullptr, "Russia", rating, any, no_limit);
        s.team_of_season(2, "russian premier division");
        s.team_of_season(5, "russian first division");
    }
    // The month lists move on to the next year on Russia's season-change day, as the Finnish ones do;
    // without it no month of a later season would be found.
    if (s.season_change_day(today)) s.new_year({3, 6}, today.year + 1);
}

// Decides both players of the month, except for one month of the year. The check reads the month
// the ratings were gathered for, and not today's date.
void russia_month(TABLE_AWARDS& s)
{
    const MONTH_RATINGS* ratings = s.month_ratings();
    // Without month ratings there is nothing to judge, so the handler leaves before it reads them.
    // It also leaves for month 5, June when counted from zero as in the dates here, and both
    // awards then go undecided for that month.
    if (!ratings || ratings->month() == 5) return;
    s.player_of_month(3, -1);
    s.player_of_month(6, -1);
}

// The player is found through the nation, while manager and teams come from named leagues. The
// national manager award uses the Premier Division only.
void turkey_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 30, 4)) return;
    s.player_stats(0, nullptr, nullptr, nullptr, "Turkey", rating, any, no_limit);
    s.manager_of_year(today, 1, "turkish premier division");
    s.team_of_season(3, "turkish premier division");
    s.team_of_season(5, "turkish 2. division category a");
}

// ---- Outside Europe ----

void australia_day(TABLE_AWARDS& s, const DATE& today)
{
    // One league serves all nine awards, so the yearly calls share a single name. Number 0, the
    // weekly team, is the only award that neither Australian handler touches.
    const char* league = "australian national soccer league";
    if (is_award_day(today, 20, 5)) {
        s.comp_stats(4, league, rating, any, no_limit);
        s.comp_stats(5, league, rating, any, 21);
        s.comp_stats(6, league, rating, keeper, no_limit);
        s.comp_stats(7, league, goals, every_position, no_limit);
        s.manager_of_year(today, 8, league);
    }
    if (s.season_change_day(today)) s.new_year({1, 2, 3}, today.year);
}

// Players 2 and 3 are told apart only by the bound: -1 for the open award and 21 for the young
// one. Both belong to the same league.
void australia_month(TABLE_AWARDS& s)
{
    s.manager_of_month(1, "australian national soccer league");
    s.player_of_month(2, -1);
    s.player_of_month(3, 21);
}

// The order must follow the state blocks in brazil_rows, because only the index links the two.
// "Ga\xFA" is cut off before "cho" because a hex escape takes in every hex digit that follows, and
// c is one. The s, space and o after the other escapes are no hex digits, so those names can stay
// whole and still equal the split spelling in the rows.
const char* const brazilian_states[] = {
    "Brazilian Bahia State Championship",        "Brazilian Central State Championship",
    "Brazilian Ga\xFA" "cho State Championship",  "Brazilian Goi\xE1s State Championship",
    "Brazilian Minas Gerais State Championship", "Brazilian North State Championship",
    "Brazilian Northeast State Championship",    "Brazilian Paran\xE1 State Championship",
    "Brazilian Pernambuco State Championship",   "Brazilian Rio de Janeiro State Championship",
    "Brazilian Santa Catarina State Championship", "Brazilian S\xE3o Paulo State Championship"};

// State championships are decided on 10 July and the national divisions on 16 December. The bound
// of 12 equals the number of names in brazilian_states and has to change with it. For k = 11 the
// awards are 55, 56 and 57, the end of the table.
void brazil_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 10, 6))
        for (int k = 0; k < 12; ++k) {
            s.comp_stats(11 + 4 * k, brazilian_states[k], rating, any, no_limit);
            s.comp_stats(12 + 4 * k, brazilian_states[k], goals, any, no_limit);
            s.comp_stats(13 + 4 * k, brazilian_states[k], rating, keeper, no_limit);
        }
    if (is_award_day(today, 16, 11))
        for (const auto& [league, first] : {std::pair{"Brazilian National First Division", 1}, std::pair{"Brazilian National Second Division", 6}}) {
            s.comp_stats(first, league, rating, any, no_limit);
            s.team_of_season(first + 3, league);
            s.comp_stats(first + 1, league, goals, any, no_limit);
            s.comp_stats(first + 2, league, rating, any, 21);
        }
}

// One day, 20 December, for every yearly award. The top league supplies the player, goalscorer,
// young player and manager awards as well as its own team of the year. The second league has only
// its team of the year decided.
void japan_day(TABLE_AWARDS& s, const DATE& today)
{
    if (!is_award_day(today, 20, 11)) return;
    const char* first = "Japanese J-League 1|Japanese League 1";
    s.comp_stats(1, first, rating, any, no_limit);
    s.comp_stats(2, first, goals, any, no_limit);
    s.comp_stats(3, first, rating, any, 21);
    s.manager_of_year(today, 0, first);
    s.team_of_season(5, first);
    s.team_of_season(7, "Japanese J-League 2|Japanese League 2");
}

// Best player and young player are searched by nation, manager and team by league. The monthly
// award at 1 moves on separately, on the season-change day.
void korea_day(TABLE_AWARDS& s, const DATE& today)
{
    if (is_award_day(today, 26, 10)) {
        s.manager_of_year(today, 2, "Korean League");
        s.player_stats(3, "South Korea", nullptr, nullptr, nullptr, rating, any, no_limit);
        s.player_stats(5, "South Korea", nullptr, nullptr, nullptr, rating, any, 21);
        s.player_stats(4, "South Korea", nullptr, nullptr, nullptr, goals, any, 21);
        s.player_stats(6, "South Korea", nullptr, nullptr, nullptr, assists, any, 21);
        s.team_of_season(0, "Korean League");
    }
    if (s.season_change_day(today)) s.new_year({1}, today.year);
}

// Award 1 has no league in its row and none is passed here, so only its number identifies what is
// decided.
void korea_month(TABLE_AWARDS& s) { s.player_of_month(1, -1); }

// On 25 November all six yearly awards are decided for the one league. The rookie award is settled
// by age, with the bound of 21, and not by how long a player has been in the league.
void usa_day(TABLE_AWARDS& s, const DATE& today)
{
    const char* league = "American Major League";
    if (is_award_day(today, 25, 10)) {
        s.manager_of_year(today, 1, league);
        s.comp_stats(3, league, rating, keeper, no_limit);
        s.comp_stats(4, league, rating, defenders, no_limit);
        s.comp_stats(5, league, rating, any, 21);
        s.comp_stats(2, league, goals, any, no_limit);
        s.team_of_season(6, league);
    }
    if (s.season_change_day(today)) s.new_year({0}, today.year);
}

// Award 0 is the monthly one in this set, unlike most others, where 0 is a weekly or national
// award.
void usa_month(TABLE_AWARDS& s) { s.player_of_month(0, -1); }

// ---- The world and continental sets ----

void world_cup_day(TABLE_AWARDS& s, const DATE& today)
{
    // A tournament year leaves 2 when divided by four: 2002 and 2006 pass, 2001 and 2004 do not.
    // The cheap year test comes first, so in other years neither the weekday nor the competition
    // is looked up. The day given is 13 July, together with a Monday.
    if (today.year % 4 != 2 || !is_award_day(today, 13, 6, monday())) return;
    const std::int32_t cup = comp_by_name("FIFA World Cup");
    // The final three arguments run age bound, position, statistic, the reverse of comp_stats. All
    // are plain ints, so a swap would compile. Each award is tested by itself, and if one is
    // absent the other is still decided.
    if (YEAR_AWARD* a = s.year_award(0)) s.decide_tournament_award(cup, today, a, no_limit, any, goals);
    if (TEAM_AWARD* a = s.team_award(1)) s.decide_tournament_team(cup, a);
}

// Serves both international sets. The world player's award takes two steps a month apart: ratings
// on 6 May, then the vote on 6 June, so the order of the two days matters. The continental awards
// follow on 16 June.
void international_day(TABLE_AWARDS& s, const DATE& today)
{
    // Nothing is decided in 2001, in this set or the European one. The test for the manager object
    // also comes before every decision, although only the continental awards use it.
    if (today.year == 2001) return;
    AWARD_MANAGER* manager = get_award_manager();
    if (!manager) return;
    if (is_award_day(today, 6, 4)) s.ratings(today, 0, season, nullptr, nullptr, nullptr, nullptr, nullptr, 2, no_limit);
    if (is_award_day(today, 6, 5)) {
        if (YEAR_AWARD* a = s.year_award(0)) s.decide_voted_award(today, a);
        s.ratings(today, 1, season, nullptr, nullptr, nullptr, nullptr, nullptr, 3, no_limit);
    }
    if (is_award_day(today, 16, 5)) {
        int award = 2;
        // The award number is raised even when the award is absent, so each continent keeps its
        // own number: Africa 2, Europe 3, South America 4, Oceania 5. In the older set, which has
        // no award 5, the null test is what skips Oceania.
        for (const char* continent : {"Africa", "Europe", "South America", "Oceania"})
            if (YEAR_AWARD* a = s.year_award(award++))
                s.decide_continental_award(today, a, &manager->season_ratings(), continent_by_name(continent), 0, 1, nullptr);
    }
}

// Chooses one player for each part of the team on 16 June from the same season ratings. It leaves
// early in 2001 or without a manager object, whose ratings all four decisions need.
void european_day(TABLE_AWARDS& s, const DATE& today)
{
    AWARD_MANAGER* manager = get_award_manager();
    if (today.year == 2001 || !manager || !is_award_day(today, 16, 5)) return;
    std::vector<std::int32_t> chosen;
    int award = 0;
    // All four calls receive the address of one list, so whatever one call puts in it is there for
    // the next, while the international set passes null. The list is local and starts empty each
    // year, and it must stay outside the loop to carry anything over.
    for (const int positions : {keeper, defenders, midfielders, striker})
        if (YEAR_AWARD* a = s.year_award(award++))
            s.decide_continental_award(today, a, &manager->season_ratings(), continent_by_name("Europe"), positions, 1, &chosen);
}

using ROWS = std::span<const AWARD_ROW>;
// An empty list of kept rows, given by every table except the four older ones, means the rows are
// taken whole and the award numbers equal the row numbers.
constexpr std::span<const std::int8_t> every_row{};

// The number after the name is the set's place in the list at the end. This set belongs to no
// nation, so the nation's name is null, and it has a day handler but no monthly one. The final
// false is given by the world and continental sets and by no national one.
const AWARD_SET_TABLE world_cup{"WORLD_CUP_AWARDS", 0, award_scope_world, nullptr, ROWS(world_cup_rows), every_row, false, false, 0, 0, 0, world_cup_day, nullptr, false};
const AWARD_SET_TABLE international{"INTERNATIONAL_AWARDS", 1, award_scope_world, nullptr, ROWS(international_rows), every_row, false, false, 0, 0, 0, international_day, nullptr, false};
// Shares place 1, the rows and the day handler with the newer set; only the list of kept rows
// differs. That works because the row left out is the last.
const AWARD_SET_TABLE old_international{"OLD_INTERNATIONAL_AWARDS", 1, award_scope_world, nullptr, ROWS(international_rows), old_international_kept, false, false, 0, 0, 0, international_day, nullptr, false};
const AWARD_SET_TABLE european{"EUROPEAN_AWARDS", 2, award_scope_continent, nullptr, ROWS(european_rows), every_row, false, false, 0, 0, 0, european_day, nullptr, false};
// Both handlers are null, so whoever calls them through a table has to test first. The set exists
// only for its weekly teams.
const AWARD_SET_TABLE argentina{"ARGENTINA_AWARDS", 3, award_scope_nation, "Argentina", ROWS(argentina_rows), every_row, true, false, 0, 0, 0, nullptr, nullptr};
const AWARD_SET_TABLE belgium{"BELGIUM_AWARDS", 4, award_scope_nation, "Belgium", ROWS(belgium_rows), every_row, false, false, 0, 0, 0, belgium_day, nullptr};
const AWARD_SET_TABLE brazil{"BRAZIL_AWARDS", 5, award_scope_nation, "Brazil", ROWS(brazil_rows), every_row, true, false, 0, 0, 0, brazil_day, nullptr};
const AWARD_SET_TABLE denmark{"DENMARK_AWARDS", 6, award_scope_nation, "Denmark", ROWS(denmark_rows), every_row, false, false, 0, 0, 0, denmark_day, nullptr};
// The second flag is true in the tables that have a month handler and false in the rest. The three
// numbers after it are first month, last month and whether the season ends in the next year: 4, 9,
// 0 is May to October of one year, while Germany's 7, 4, 1 is August to the following May.
const AWARD_SET_TABLE finland{"FINLAND_AWARDS", 8, award_scope_nation, "Finland", ROWS(finland_rows), every_row, true, true, 4, 9, 0, finland_day, finland_month};
// Keeps the place and the months of the newer set but has its own rows and handlers. The three
// must be changed together, as the handlers use numbers counted after rows have been left out.
const AWARD_SET_TABLE old_finland{"OLD_FINLAND_AWARDS", 8, award_scope_nation, "Finland", ROWS(finland_rows), old_finland_kept, true, true, 4, 9, 0, old_finland_day, old_finland_month};
const AWARD_SET_TABLE france{"FRANCE_AWARDS", 9, award_scope_nation, "France", ROWS(france_rows), every_row, false, false, 0, 0, 0, france_day, nullptr};
// Needs its own day handler as well as its list of kept rows, because rows are missing in the
// middle and later awards have moved.
const AWARD_SET_TABLE old_france{"OLD_FRANCE_AWARDS", 9, award_scope_nation, "France", ROWS(france_rows), old_france_kept, false, false, 0, 0, 0, old_france_day, nullptr};
const AWARD_SET_TABLE germany{"GERMANY_AWARDS", 10, award_scope_nation, "Germany", ROWS(germany_rows), every_row, true, true, 7, 4, 1, germany_day, germany_month};
// The nation has two names separated by a bar, the same pair that holland_day passes to its
// ratings calls.
const AWARD_SET_TABLE holland{"HOLLAND_AWARDS", 11, award_scope_nation, "Netherlands|Holland", ROWS(holland_rows), every_row, false, false, 0, 0, 0, holland_day, nullptr};
const AWARD_SET_TABLE ireland{"IRELAND_AWARDS", 12, award_scope_nation, "Republic Of Ireland", ROWS(ireland_rows), every_row, true, true, 8, 3, 1, ireland_day, ireland_month};
const AWARD_SET_TABLE old_ireland{"OLD_IRELAND_AWARDS", 12, award_scope_nation, "Republic Of Ireland", ROWS(ireland_rows), old_ireland_kept, true, true, 8, 3, 1, old_ireland_day, old_ireland_month};
// The only table that ends with true and a number. 25 is the row where the C2 groups begin, so it
// has to follow any change to the rows before them, along with the choice of four or seven
// divisions in italy_day.
const AWARD_SET_TABLE italy{"ITALY_AWARDS", 13, award_scope_nation, "Italy", ROWS(italy_rows), every_row, false, false, 0, 0, 0, italy_day, nullptr, true, 25};
const AWARD_SET_TABLE japan{"JAPAN_AWARDS", 14, award_scope_nation, "Japan", ROWS(japan_rows), every_row, true, false, 0, 0, 0, japan_day, nullptr};
const AWARD_SET_TABLE norway{"NORWAY_AWARDS", 15, award_scope_nation, "Norway", ROWS(norway_rows), every_row, true, true, 3, 9, 0, norway_day, norway_month};
const AWARD_SET_TABLE portugal{"PORTUGAL_AWARDS", 16, award_scope_nation, "Portugal", ROWS(portugal_rows), every_row, true, false, 0, 0, 0, portugal_day, nullptr};
const AWARD_SET_TABLE scotland{"SCOTLAND_AWARDS", 17, award_scope_nation, "Scotland", ROWS(scotland_rows), every_row, true, true, 7, 4, 1, scotland_day, scotland_month};
const AWARD_SET_TABLE spain{"SPAIN_AWARDS", 18, award_scope_nation, "Spain", ROWS(spain_rows), every_row, true, false, 0, 0, 0, spain_day, nullptr};
const AWARD_SET_TABLE sweden{"SWEDEN_AWARDS", 19, award_scope_nation, "Sweden", ROWS(sweden_rows), every_row, true, false, 0, 0, 0, sweden_day, nullptr};
const AWARD_SET_TABLE usa{"USA_AWARDS", 20, award_scope_nation, "United States", ROWS(usa_rows), every_row, true, true, 3, 10, 0, usa_day, usa_month};
const AWARD_SET_TABLE poland{"POLAND_AWARDS", 21, award_scope_nation, "Poland", ROWS(poland_rows), every_row, false, true, 6, 4, 1, poland_day, poland_month};
const AWARD_SET_TABLE greece{"GREECE_AWARDS", 22, award_scope_nation, "Greece", ROWS(greece_rows), every_row, false, false, 0, 0, 0, greece_day, nullptr};
const AWARD_SET_TABLE croatia{"CROATIA_AWARDS", 23, award_scope_nation, "Croatia", ROWS(croatia_rows), every_row, false, false, 0, 0, 0, croatia_day, nullptr};
// Months 9, 4, 1 run from October to May of the next year, so the season crosses the new year and
// australia_day passes today.year when it moves the monthly lists on.
const AWARD_SET_TABLE australia{"AUSTRALIA_AWARDS", 24, award_scope_nation, "Australia", ROWS(australia_rows), every_row, true, true, 9, 4, 1, australia_day, australia_month};
const AWARD_SET_TABLE northern_ireland{"NORTHERN_IRELAND_AWARDS", 25, award_scope_nation, "Northern Ireland", ROWS(northern_ireland_rows), every_row, true, true, 7, 3, 1, northern_ireland_day, northern_ireland_month};
const AWARD_SET_TABLE turkey{"TURKEY_AWARDS", 26, award_scope_nation, "Turkey", ROWS(turkey_rows), every_row, true, false, 0, 0, 0, turkey_day, nullptr};
// The months run from 3 to 10, April to November, and June lies inside that range. The table
// cannot express a gap, so russia_month leaves it out itself.
const AWARD_SET_TABLE russia{"RUSSIA_AWARDS", 27, award_scope_nation, "Russia", ROWS(russia_rows), every_row, true, true, 3, 10, 0, russia_day, russia_month};
const AWARD_SET_TABLE wales{"WALES_AWARDS", 28, award_scope_nation, "Wales", ROWS(wales_rows), every_row, true, true, 7, 3, 1, wales_day, wales_month};
// The months 2 to 10 are March to November, which ends in the month of the yearly decisions on 26
// November.
const AWARD_SET_TABLE korea{"KOREA_AWARDS", 29, award_scope_nation, "South Korea", ROWS(korea_rows), every_row, false, true, 2, 10, 0, korea_day, korea_month};

// Place 7 holds the English set, which is written on its own.
const AWARD_SET_PLACE places[] = {
    {&world_cup, nullptr, nullptr},
    {&international, &old_international, "irish player of the month"},
    {&european, nullptr, nullptr},
    {&argentina, nullptr, nullptr},
    {&belgium, nullptr, nullptr},
    {&brazil, nullptr, nullptr},
    {&denmark, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
    {&finland, &old_finland, "finnish first division player of the month"},
    {&france, &old_france, "french first division team of the year"},
    {&germany, nullptr, nullptr},
    {&holland, nullptr, nullptr},
    {&ireland, &old_ireland, "irish player of the month"},
    {&italy, nullptr, nullptr},
    {&japan, nullptr, nullptr},
    {&norway, nullptr, nullptr},
    {&portugal, nullptr, nullptr},
    {&scotland, nullptr, nullptr},
    {&spain, nullptr, nullptr},
    {&sweden, nullptr, nullptr},
    {&usa, nullptr, nullptr},
    {&poland, nullptr, nullptr},
    {&greece, nullptr, nullptr},
    {&croatia, nullptr, nullptr},
    {&australia, nullptr, nullptr},
    {&northern_ireland, nullptr, nullptr},
    {&turkey, nullptr, nullptr},
    {&russia, nullptr, nullptr},
    {&wales, nullptr, nullptr},
    {&korea, nullptr, nullptr},
};
// Stops the build if a place is added or lost without changing award_set_count. It checks only the
// count. That each set stands at the place its own table names, such as 17 for Scotland, has to be
// kept by hand.
static_assert(std::size(places) == award_set_count);

}  // namespace

// The only name in these tables that other code can reach, as everything above lies in an unnamed
// namespace. It returns a view of a static array, so the caller owns nothing and the view stays
// valid while the program runs. A place may hold no table, as number 7 does, so the pointers have
// to be tested.
std::span<const AWARD_SET_PLACE> award_set_places() { return places; }
