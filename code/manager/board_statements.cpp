// What a board (a national side's football association) says to its manager: the bands of its confidence
// and of the league form, the club's current run, the statement about his work, its opinion of named
// players and the season's expectations. Text only: nothing here changes the game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_statements.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_text_parts.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Every form built on this opening carries two {} marks and one name, which is what
// format_statement supplies: the club's grammar twice and its text once. A run's %d has to come
// after the name for the same reason.
constexpr const char* opening = "The {}<%s - Club name(e.g.Juventus)>{} directors ";

// Financial states as bits of a grid row's `states`.
constexpr std::uint8_t in_debt = 1, poor = 2, ordinary = 4, secure = 8, rich = 16;
// All five state bits together, so a row with this mask fits whatever the club's finances are.
constexpr std::uint8_t every_state = 31;
// Run kinds as bits of a grid row's `runs`.
constexpr std::uint8_t on_won = 1 << run_won, on_unbeaten = 1 << run_unbeaten, on_lost = 1 << run_lost,
                       on_winless = 1 << run_winless;
// All eight bits are set, so the run never rules out a row with this mask; such a row serves as
// the fallback after the rows for particular runs.
constexpr std::uint8_t any_run = 0xFF;

// Moves the states -2 to 2 onto bits 0 to 4: -2 gives 1 (in_debt), 0 gives 4 (ordinary) and 2
// gives 16 (rich). The state must stay in that range, since a lower one would make the shift count
// negative.
std::uint8_t state_bit(int f) { return static_cast<std::uint8_t>(1u << (f + 2)); }

// One entry of the statement table. Each group and band pair has a row with every_state and
// any_run, which is what guarantees a match; keep that row, and keep it last of its pair. Example:
// state 2, group 0, band 2 on a winning run finds no rich row for band 2, so the shared on_won row
// decides.
struct GRID_ROW {
    // A mask, tested with state_bit, so one row can serve several financial states, as secure |
    // rich does in group 3.
    std::uint8_t states;
    // Compared exactly with the 0 to 3 from league_form_group.
    std::uint8_t group;
    // Compared exactly with the 0 to 6 from confidence_band.
    std::uint8_t band;
    std::uint8_t runs;
    const char* text;  // after the opening; a run's length where the text names it
};

// The statements from 60 days in the job, by financial state, league-form group, confidence band and run.
// The first row that matches decides: a state's own wording before the shared one, a run's wording before
// the cell's other runs. The financial sentence that closes the statement follows from the state (see
// closing_sentence), and the opening from the state and the band (see statement_opening).
const GRID_ROW grid[] = {
    // League-form group 0: dreadful league performances. The rich board hopes for the future; the poor and
    // indebted boards acknowledge a good run without counting it.
    {rich, 0, 0, on_won, "are extremely unhappy with your performance as a whole.\n\nHowever the teams run of <%d - Number of games won in a row> victories gives the board hope for the future."},
    {rich, 0, 0, on_unbeaten, "are extremely unhappy with your performance as a whole.\n\nHowever the teams <%d - Number of games not lost in a row> game unbeaten run gives the board hope for the future."},
    {rich, 0, 1, on_won, "are very unhappy with your performance as manager, particularly our dreadful league performances.\n\nHowever the teams run of <%d - Number of games won in a row> victories gives the board hope for the future."},
    {rich, 0, 1, on_unbeaten, "are very unhappy with your performance as manager, particularly our dreadful league performances.\n\nHowever the teams <%d - Number of games not lost in a row> game unbeaten run gives the board hope for the future."},
    {rich, 0, 6, any_run & ~(on_won | on_unbeaten), "are delighted with your general performance as manager, and are confident of a swift improvement in our league position."},
    {rich, 0, 6, on_won, "are delighted with your general performance as manager.\n\nWe are confident of a swift improvement in our league position especially considering the teams run of <%d - Number of games won in a row> victories."},
    {rich, 0, 6, on_unbeaten, "are delighted with your general performance as manager.\n\nWe are confident of a swift improvement in our league position especially considering the teams run of <%d - Number of games not lost in a row> games unbeaten."},
    {poor, 0, 0, on_won | on_unbeaten, "are extremely unhappy with your performance as a whole, despite our recent good results."},
    {poor, 0, 1, on_won | on_unbeaten, "are very unhappy with your performance as manager, and despite our recent good results remain troubled by our dreadful league performances."},
    {poor, 0, 2, on_won | on_unbeaten, "are disappointed with your performance as manager, and despite our recent good results are extremely concerned about our dreadful league performances."},
    {poor, 0, 3, on_won | on_unbeaten, "are satisfied with your general performance as manager, but despite our recent good results we are becoming increasingly concerned about our dreadful league performances."},
    {poor, 0, 4, on_won | on_unbeaten, "are pleased with your general performance as manager, but despite our recent good results we are becoming concerned about our dreadful league performances."},
    {poor, 0, 5, on_won | on_unbeaten, "are very pleased with your general performance as manager, but despite our recent good results we are becoming concerned about our league performances."},
    {poor, 0, 6, on_won | on_unbeaten, "are delighted with your general performance as manager, and after our recent good results are confident of a swift improvement in our league form."},
    {in_debt, 0, 0, on_won | on_unbeaten, "are extremely unhappy with your performance as a whole, despite a recent improvement."},
    {in_debt, 0, 1, on_won | on_unbeaten, "are very unhappy with your performance as manager, and despite a recent improvement remain troubled by our dreadful league performances."},
    {in_debt, 0, 2, on_won | on_unbeaten, "are disappointed with your performance as manager, and despite a recent improvement are extremely concerned about our dreadful league performances."},
    {in_debt, 0, 3, on_won | on_unbeaten, "are satisfied with your general performance as manager, and despite a recent improvement we are increasingly concerned about our dreadful league performances."},
    {in_debt, 0, 4, on_won | on_unbeaten, "are pleased with your general performance as manager, and despite a recent improvement we are concerned about our dreadful league performances."},
    {in_debt, 0, 5, on_won | on_unbeaten, "are very pleased with your general performance as manager, and despite a recent improvement we are a little concerned about our league performances."},
    {in_debt, 0, 6, on_won | on_unbeaten, "are delighted with your general performance as manager, and after a recent improvement are confident of a swift improvement in our league form."},
    {every_state, 0, 0, on_won, "are extremely unhappy with your performance as a whole.\n\nHowever the teams run of <%d - Number of games won in a row> victories gives the board hope."},
    {every_state, 0, 0, on_unbeaten, "are extremely unhappy with your performance as a whole.\n\nHowever the teams <%d - Number of games not lost in a row> game unbeaten run gives the board hope."},
    {every_state, 0, 0, any_run, "are extremely unhappy with your performance as a whole."},
    {every_state, 0, 1, on_won, "are very unhappy with your performance as manager, particularly our dreadful league performances.\n\nHowever the teams run of <%d - Number of games won in a row> victories gives the board hope."},
    {every_state, 0, 1, on_unbeaten, "are very unhappy with your performance as manager, particularly our dreadful league performances.\n\nHowever the teams <%d - Number of games not lost in a row> game unbeaten run gives the board hope."},
    {every_state, 0, 1, any_run, "are very unhappy with your performance as manager, particularly our dreadful league performances."},
    {every_state, 0, 2, on_won, "are disappointed with your performance as manager, and extremely concerned about our dreadful league performances.\n\nHowever the teams run of <%d - Number of games won in a row> victories gives the board confidence that you can turn things around."},
    {every_state, 0, 2, on_unbeaten, "are disappointed with your performance as manager, and extremely concerned about our dreadful league performances.\n\nHowever the teams <%d - Number of games not lost in a row> game unbeaten run gives the board confidence that things are improving."},
    {every_state, 0, 2, any_run, "are disappointed with your performance as manager, and extremely concerned about our dreadful league performances."},
    {every_state, 0, 3, on_won, "are satisfied with your general performance as manager.\n\nWe are becoming increasingly concerned about our dreadful league performances, however the teams run of <%d - Number of games won in a row> victories gives the board confidence that you can turn things around."},
    {every_state, 0, 3, on_unbeaten, "are satisfied with your general performance as manager.\n\nWe are becoming increasingly concerned about our dreadful league performances, however the teams <%d - Number of games not lost in a row> game unbeaten run gives the board confidence that things are improving."},
    {every_state, 0, 3, any_run, "are satisfied with your general performance as manager, but are becoming increasingly concerned about our dreadful league performances."},
    {every_state, 0, 4, on_won, "are pleased with your general performance as manager.\n\nWe are becoming concerned about our dreadful league performances, however the teams run of <%d - Number of games won in a row> victories gives the board confidence that you can turn things around."},
    {every_state, 0, 4, on_unbeaten, "are pleased with your general performance as manager.\n\nWe are becoming concerned about our dreadful league performances, however the teams <%d - Number of games not lost in a row> game unbeaten run gives the board confidence that things are improving."},
    {every_state, 0, 4, any_run, "are pleased with your general performance as manager, but are becoming concerned about our dreadful league performances."},
    {every_state, 0, 5, on_won, "are very pleased with your general performance as manager.\n\nWe are becoming concerned about our league performances, however the teams run of <%d - Number of games won in a row> victories gives the board confidence that you can turn things around."},
    {every_state, 0, 5, on_unbeaten, "are very pleased with your general performance as manager.\n\nWe are becoming concerned about our league performances, however the teams <%d - Number of games not lost in a row> game unbeaten run gives the board confidence that things are improving."},
    {every_state, 0, 5, any_run, "are very pleased with your general performance as manager, but are becoming concerned about our dreadful league performances."},
    {every_state, 0, 6, on_won, "are delighted with your general performance as manager.\n\nWe are confident of a swift improvement in our league form especially considering the teams run of <%d - Number of games won in a row> victories."},
    {every_state, 0, 6, on_unbeaten, "are delighted with your general performance as manager.\n\nWe are confident of a swift improvement in our league form especially considering the teams run of <%d - Number of games not lost in a row> games unbeaten."},
    {every_state, 0, 6, any_run, "are delighted with your general performance as manager, and are confident of a swift improvement in our league form."},

    // Group 1: poor league performances.
    {rich, 1, 6, on_won, "are delighted with your general performance as manager, and have noted an improvement in our league position."},
    {rich, 1, 6, on_lost, "are delighted with your general performance as manager, and are confident of an improvement in our league position, despite having lost <%d - Number of games lost in a row> games in a row."},
    {rich, 1, 6, any_run, "are delighted with your general performance as manager, and are confident of an improvement in our league position."},
    {every_state, 1, 0, any_run, "are extremely unhappy with your performance as a whole."},
    {every_state, 1, 1, on_won | on_unbeaten, "are very unhappy with your performance as manager, we have noted that recently our poor league performances have shown improvement."},
    {every_state, 1, 1, on_lost, "are very unhappy with your performance as manager, particularly our poor league performances.\n\nWe have now lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 1, on_winless, "are very unhappy with your performance as manager, particularly our poor league performances.\n\nIt has been <%d - Number of games wihtout win in a row> games since our last victory."},
    {every_state, 1, 1, any_run, "are very unhappy with your performance as manager, particularly our poor league performances."},
    {every_state, 1, 2, on_won | on_unbeaten, "are disappointed with your performance as manager, we have noted that recently our extremely poor league performance has shown improvement."},
    {every_state, 1, 2, on_lost, "are disappointed with your performance as manager, and extremely concerned about our poor league performances.\n\nWe have now lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 2, on_winless, "are disappointed with your performance as manager, and extremely concerned about our poor league performances.\n\nIt has been <%d - Number of games wihtout win in a row> games since our last victory."},
    {every_state, 1, 2, any_run, "are disappointed with your performance as manager, and extremely concerned about our poor league performances."},
    {every_state, 1, 3, on_won | on_unbeaten, "are satisfied with your performance as manager, we have noted that recently our extremely poor league performance has shown improvement."},
    {every_state, 1, 3, on_lost, "are satisfied with your general performance as manager, but are becoming increasingly concerned about our poor league performances, especially as we have now lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 3, any_run, "are satisfied with your general performance as manager, but are becoming increasingly concerned about our poor league performances."},
    {every_state, 1, 4, on_won, "are pleased with your general performance as manager, we have also noted improvements in our normally poor league performance."},
    {every_state, 1, 4, on_lost, "are pleased with your general performance as manager, but are becoming concerned about our poor league performances, especially as we have now lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 4, any_run, "are pleased with your general performance as manager, but are becoming concerned about our poor league performances."},
    {every_state, 1, 5, on_won, "are very pleased with your general performance as manager, we have also noted marked improvements in the club's league results."},
    {every_state, 1, 5, on_unbeaten, "are very pleased with your general performance as manager, we have also noted recent improvements in the club's league results."},
    {every_state, 1, 5, on_lost, "are very pleased with your general performance as manager, but are just a little concerned about our league performances, especially as we have now lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 5, any_run, "are very pleased with your general performance as manager, but are just a little concerned about our league performances."},
    {every_state, 1, 6, on_won, "are delighted with your general performance as manager, and have noted an improvement in our league form."},
    {every_state, 1, 6, on_lost, "are delighted with your general performance as manager, and are confident of an improvement in our league form, despite having lost <%d - Number of games lost in a row> games in a row."},
    {every_state, 1, 6, any_run, "are delighted with your general performance as manager, and are confident of an improvement in our league form."},

    // Group 2: sub-standard league performances. The indebted board names a losing run.
    {in_debt, 2, 3, on_lost, "are satisfied with your general performance as manager, but are concerned at the current run of poor league results."},
    {in_debt, 2, 4, on_lost, "are quite pleased with your general performance as manager, but are concerned at the current run of poor league results."},
    {in_debt, 2, 5, on_lost, "are pleased with your general performance as manager, but are concerned at the current run of poor league results."},
    {in_debt, 2, 6, on_lost, "are very happy with your general performance as manager, but are concerned at the current run of poor league results."},
    {every_state, 2, 0, any_run, "are extremely unhappy with your performance as a whole."},
    {every_state, 2, 1, any_run, "are very unhappy with your performance as manager."},
    {every_state, 2, 2, on_won, "are disappointed with your performance as manager, and quite concerned about our sub-standard league performances despite recent improvements."},
    {every_state, 2, 2, any_run, "are disappointed with your performance as manager, and quite concerned about our sub-standard league performances."},
    {every_state, 2, 3, on_won, "are satisfied with your general performance as manager, but are a bit concerned about our sub-standard league performances despite recent improvements."},
    {every_state, 2, 3, any_run, "are satisfied with your general performance as manager, but are becoming a bit concerned about our sub-standard league performances."},
    {every_state, 2, 4, on_lost, "are quite pleased with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 2, 4, any_run, "are quite pleased with your general performance as manager."},
    {every_state, 2, 5, on_lost, "are pleased with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 2, 5, any_run, "are pleased with your general performance as manager."},
    {every_state, 2, 6, on_lost, "are very happy with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 2, 6, any_run, "are very happy with your general performance as manager."},

    // Group 3: the league form is no worry. The poor board keeps the plain wording before a losing run (its
    // closing sentence speaks of the form); the indebted board expects the run to end.
    {poor, 3, 3, on_lost, "are satisfied with your general performance as manager."},
    {poor, 3, 4, on_lost, "are pleased with your general performance as manager."},
    {poor, 3, 5, on_lost, "are very pleased with your general performance as manager."},
    {poor, 3, 6, on_lost, "are delighted with your general performance as manager."},
    {in_debt, 3, 3, on_lost, "are satisfied with your general performance as manager, and expect the recent run of bad results to end shortly."},
    {in_debt, 3, 4, on_lost, "are pleased with your general performance as manager, and expect the recent run of bad results to end shortly."},
    {in_debt, 3, 5, on_lost, "are very pleased with your general performance as manager, and expect the recent run of bad results to end shortly."},
    {in_debt, 3, 6, on_lost, "are delighted with your general performance as manager, and expect the recent run of bad results to end shortly."},
    {secure | rich, 3, 3, any_run, "are generally satisfied with your performance as manager."},
    {every_state, 3, 0, on_won, "are extremely unhappy with your general performance as manager, however they have noted the recent improvement in league form."},
    {every_state, 3, 0, any_run, "are extremely unhappy with your performance as a whole."},
    {every_state, 3, 1, on_won, "are very unhappy with your general performance as manager, however they have noted the recent improvement in league form."},
    {every_state, 3, 1, any_run, "are very unhappy with your performance as manager."},
    {every_state, 3, 2, on_won, "are a little disappointed with your general performance as manager, however they have noted the recent improvement in league form."},
    {every_state, 3, 2, any_run, "are a little disappointed with your performance as manager."},
    {every_state, 3, 3, any_run, "are satisfied with your general performance as manager."},
    {every_state, 3, 4, on_lost, "are pleased with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 3, 4, any_run, "are pleased with your general performance as manager."},
    {every_state, 3, 5, on_lost, "are very pleased with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 3, 5, any_run, "are very pleased with your general performance as manager."},
    {every_state, 3, 6, on_lost, "are delighted with your general performance as manager, however they are concerned about the recent run of defeats."},
    {every_state, 3, 6, any_run, "are delighted with your general performance as manager."},
};

// The words before a grid statement: the secure and rich boards of bands 0 to 2 speak despite their money.
const char* statement_opening(int f, int band)
{
    // For bands 0 to 2 the good finances are named up front, and closing_sentence returns nothing
    // for the same states and bands, so the money is mentioned once. The two limits have to change
    // together.
    if (band <= 2 && f == 1) return "Despite the club's secure financial state, the {}<%s - Club name(e.g.Juventus)>{} directors ";
    if (band <= 2 && f == 2) return "Despite the club's healthy financial state, the {}<%s - Club name(e.g.Juventus)>{} directors ";
    return opening;
}

// The financial sentence that closes a grid statement.
const char* closing_sentence(int f, int group, int band, int run)
{
    // The same split as in statement_opening: bands 0 to 2 are an unhappy board, and it hears
    // different words about money from a satisfied one.
    const bool low = band <= 2;
    switch (f) {
    case 2: return low ? "" : "\n\nThe club's financial status is extremely healthy.";
    case 1: return low ? "" : "\n\nThe club's financial status is extremely secure.";
    case -1:
        if (low) return "\n\nThe club's financial situation could also be better.";
        // The poor board's group 3 rows for a losing run say nothing of the defeats, and this
        // sentence brings them up instead. Changing one without the other would drop the run or
        // mention it twice.
        if (group == 3 && run == run_lost)
            return "\n\nHowever, we are keeping an eye on our deteriorating league form and the club's financial situation could be better.";
        return group <= 1 ? "\n\nThe club's financial situation could be better." : "\n\nHowever, the club's financial situation could be better.";
    case -2:
        if (low) return "\n\nIn addition, the club's financial situation is a cause for great concern.";
        // The tests go from narrow to wide, so their order matters. In state -2, group 0 with band
        // 3 urges the manager to be aware, group 0 with band 4 goes on with "Unfortunately", and
        // group 2 with band 4 with "However".
        if (group == 0 && band == 3) return "\n\nYou are urged to be aware that the club's financial situation is a cause for great concern.";
        if (group <= 1) return "\n\nUnfortunately, the club's financial situation is a cause for great concern.";
        if (group == 3 && run == run_lost) return "\n\nHowever the club's financial situation is a cause for great concern.";
        return "\n\nHowever, the club's financial situation is a cause for great concern.";
    default: return "";
    }
}

// The welcome's (and the start verdict's) financial sentence.
const char* welcome_finances(int f)
{
    // State 0 adds nothing, so an ordinary club's welcome ends after its first sentence. The texts
    // bring their own blank line and can be appended directly.
    switch (f) {
    case 2: return "\n\nThe club's financial status is excellent.";
    case 1: return "\n\nThe club's financial status is secure.";
    case -1: return "\n\nHowever, they are keen to point out that the club's financial situation could be better.";
    case -2: return "\n\nUnfortunately, the club's financial status is cause for concern.";
    default: return "";
    }
}

// Chooses the verdict for days 30 to 59 from finances, confidence band and run. Low bands keep
// their own line, while bands 4 to 6 get their praise only if the run bears it out; the league
// score plays no part yet.
const char* start_verdict(int f, int band, int run)
{
    // Indexed by confidence band, so it needs seven entries. Entry 2 is also the neutral line:
    // some low bands are raised to it and high bands without good results are lowered to it.
    static const char* const by_band[7] = {
        "are unhappy at your poor start but believe the future is bright under your leadership.",
        "are a little disappointed at your shaky start but believe the future is bright under your leadership.",
        "are hoping for a long and successful era with you at the helm.",
        "are confident of a long and successful era with you at the helm.",
        "are encouraged at the start you have made as manager.",
        "have been impressed by the start you have made as manager.",
        "have been delighted by the start you have made as manager.",
    };
    const bool good_run = run == run_won || run == run_unbeaten;
    // This must come before the low-band return below, or it would never apply: a secure or rich
    // club in band 0 or 1 that is winning hears the hopeful line instead of the unhappy one.
    if ((f == 2 || f == 1) && band <= 1 && run == run_won) return by_band[2];
    if (band <= 3) return by_band[band];
    // Only bands 4 to 6 get this far. In state -2 a winning run earns the band's own praise and a
    // losing or winless run the neutral line. What remains, an unbeaten run or no run, gets a
    // milder line of confidence that is not in the table.
    if (f == -2) {
        if (run == run_won) return by_band[band];
        if (run == run_lost || run == run_winless) return by_band[2];
        return band == 5 ? "are confident that the club will have a long and successful era with you at the helm."
                         : "are sure that the club will have a long and successful era with you at the helm.";
    }
    // With the other finances, praise needs a winning or unbeaten run. Band 5 with no run gives
    // "are hoping for a long and successful era", not "have been impressed".
    return good_run ? by_band[band] : by_band[2];
}

// Form bands 3 to 6 share one group, because the table has no separate wording for good league
// form. A league score of -500 falls in group 3, and -501 in group 2.
int league_form_group(int band) { return band <= 2 ? band : 3; }

// Formats an assembled English form with the club's name (and a run's length) into the buffer.
void format_statement(char* out, int size, const std::string& form, const news_text::NAME& club, int run_length)
{
    // The form itself tells whether a run length is needed, so callers can pass any length, 0
    // included, when the text names none. A form may hold one %d at most, since a single number is
    // supplied.
    if (form.find("%d") != std::string::npos)
        format_message(out, static_cast<std::size_t>(size), form.c_str(), club.grammar, club.grammar, club.text, run_length);
    else
        format_message(out, static_cast<std::size_t>(size), form.c_str(), club.grammar, club.grammar, club.text);
}

void nationality_text(const CLUB& side, news_text::NAME& name)
{
    // Cleared first, so a side whose nation is not found leaves an empty name rather than old
    // text.
    name = news_text::NAME{};
    const NATION* nation = database_tables().nations.get(side.nation);
    if (nation) get_nationality_adjective(nation, name.text, sizeof name.text, 9);
}

// Walks the table from the top and returns the first row whose four conditions all hold, which is
// why row order carries meaning. The pointer refers to the constant table and stays valid; null
// means the group, band or state lay outside the table.
const GRID_ROW* find_grid_row(int f, int group, int band, int run)
{
    const std::uint8_t state = state_bit(f);
    // Turns the run kind into the single bit that the rows' runs masks are built from.
    const std::uint8_t kind = static_cast<std::uint8_t>(1u << run);
    for (const GRID_ROW& row : grid)
        if ((row.states & state) && row.group == group && row.band == band && (row.runs & kind)) return &row;
    return nullptr;
}

}  // namespace

// Joins opening, row text and closing sentence into one form. The marks for the name and the run
// length are still in it, so it has to go through format_statement before it is shown.
std::string board_grid_statement(int f, int group, int band, int run)
{
    const GRID_ROW* row = find_grid_row(f, group, band, run);
    // An empty string means no row matched. With a state of -2 to 2, a group of 0 to 3 and a band
    // of 0 to 6 this does not happen, because each cell has a fallback row.
    if (!row) return {};
    return std::string(statement_opening(f, band)) + row->text + closing_sentence(f, group, band, run);
}

int MANAGER_MANAGER::get_confidence_band(const CLUB* club)
{
    const MANAGER_CONFIDENCE* c = get_confidence(club);
    // Without a confidence record the value 5000 stands in, which is band 3, so an unknown manager
    // is treated as satisfactory and not as failing.
    return confidence_band(c ? int{c->confidence[0]} : 5000);
}

int MANAGER_MANAGER::get_league_form_band(const CLUB* club)
{
    const MANAGER_CONFIDENCE* c = get_confidence(club);
    // Without a record the score counts as 0, which is band 3 and so league-form group 3, where
    // the form is no worry.
    return league_form_band(c ? int{c->scores[1]} : 0);
}

// Counts how many limits the value has reached, giving 0 to 6. A limit belongs to the band above
// it: 4274 is band 2 and 4275 is band 3. The grid, the openings and the start verdicts are all
// indexed by this number.
int confidence_band(int value)
{
    // The limits must stay in rising order, because the loop stops at the first one not reached.
    static const int limits[6] = {3000, 3500, 4275, 6500, 8500, 9500};
    int band = 0;
    while (band < 6 && value >= limits[band]) ++band;
    return band;
}

// Works like confidence_band but on the league score, which can be negative: -2001 is band 0,
// -2000 is band 1, 0 is band 3 and 2000 is band 6.
int league_form_band(int value)
{
    static const int limits[6] = {-2000, -1000, -500, 500, 1000, 2000};
    int band = 0;
    while (band < 6 && value >= limits[band]) ++band;
    return band;
}

// Reports at most one run, through both pointers, which must not be null. They are set to run_none
// and 0 before anything can fail, so a null club or one without division statistics still gives a
// usable answer.
void MANAGER_MANAGER::get_recent_run(const CLUB* club, std::uint8_t* kind, std::uint8_t* length)
{
    *kind = run_none;
    *length = 0;
    const COMP_TEAM_STATS* stats = club ? board_view::division_stats(*club) : nullptr;
    if (!stats) return;
    // The order here is the order of preference and must match kinds below, as the two arrays are
    // read with one index. Wins come before unbeaten games because a series of wins is also
    // unbeaten and the stronger claim should be named.
    const RUN_RECORD runs[4] = {stats->winning_run, stats->losing_run, stats->winless_run, stats->unbeaten_run};
    const std::uint8_t kinds[4] = {run_won, run_lost, run_winless, run_unbeaten};
    for (int i = 0; i < 4; ++i) {
        // A run needs two games and an end less than ten days ago. Three wins ending 4 days ago
        // give run_won with 3. Three draws make both a winless and an unbeaten run, and are
        // reported as winless because that is checked first.
        if (runs[i].length >= 2 && board_view::days_ago(DATE(runs[i].end)) < 10) {
            *kind = kinds[i];
            *length = static_cast<std::uint8_t>(std::min(std::int32_t{runs[i].length}, 255));
            return;
        }
    }
}

// Builds the base statement, then lets recent arrogance replace it or the supporters' mood extend
// it. A club manager in his first 60 days gets a finished text early and skips that last stage; a
// national side has one plain sentence by confidence but still goes through it. The buffer needs
// room for at least one character, as it is emptied first.
void MANAGER_MANAGER::get_board_statement(const CLUB* club, int days_in_job, char* out, int size)
{
    out[0] = 0;
    const MANAGER_CONFIDENCE* c = get_confidence(club);
    if (!club || !c) return;
    const int confidence = c->confidence[0];
    const news_text::NAME name = news_text::club_long(club);
    // The base statement is built here and not in the caller's buffer, because the later stage may
    // discard it or put another sentence after it.
    char statement[statement_text_size] = {};
    if (is_national_team(club)) {
        news_text::NAME nation;
        nationality_text(*club, nation);
        // These comparisons are strict, unlike confidence_band, where a limit belongs to the upper
        // band: at exactly 9500 a club's board is in band 6, while a football association is still
        // only very pleased.
        const char* verdict = confidence > 9500 ? "are delighted with" : confidence > 8500 ? "are very pleased with"
                              : confidence > 6500 ? "are pleased with" : confidence > 4275 ? "are satisfied with"
                              : confidence > 3500 ? "are unsatisfied with" : "are very disappointed with";
        const std::string form = std::string("The {}<%s - Nationality (eg. English)>{} Football Association ") + verdict +
                                 " your performance as manager.";
        // The nationality takes the place of the club's name in the text, while the grammar
        // arguments still come from the side's own name.
        format_message(statement, sizeof statement, form.c_str(), name.grammar, name.grammar, nation.text);
    } else {
        const int f = board_view::financial_state(*club);
        const int band = confidence_band(confidence);
        std::uint8_t run = run_none, length = 0;
        get_recent_run(club, &run, &length);
        // Days 0 to 29: results are not judged at all, and only the finances vary the text.
        // Returning here also keeps arrogance and the supporters out of the welcome.
        if (days_in_job < 30) {
            const std::string form = std::string(opening) +
                                     "are looking forward to a long and successful era under your management." + welcome_finances(f);
            format_statement(out, size, form, name, 0);
            return;
        }
        if (days_in_job < 60) {
            std::string form = std::string(opening) + start_verdict(f, band, run);
            // Band 6 with a good run is pure praise, so the note on the finances starts plainly
            // here; the usual sentence for state -1 starts with "However". Every other case takes
            // the welcome's sentence.
            if (f == -1 && band == 6 && (run == run_won || run == run_unbeaten))
                form += "\n\nThey are keen to point out that the club's financial situation could be better.";
            else
                form += welcome_finances(f);
            format_statement(out, size, form, name, 0);
            return;
        }
        // From day 60 the league score counts too: a score of -1500 is form band 1 and so group 1,
        // the poor league performances.
        const int group = league_form_group(league_form_band(c->scores[1]));
        // The run length is passed every time; format_statement uses it only if the chosen row
        // names it.
        format_statement(statement, sizeof statement, board_grid_statement(f, group, band, run), name, length);
    }

    // Arrogance towards the board, and the supporters.
    const int supporters = c->scores[3];
    const char* replaced = nullptr;
    // The rebuke needs both a date less than 120 days back and confidence under 6500. At 6500 or
    // more the arrogance is passed over and the supporters' sentences apply as usual.
    if (board_view::days_ago(DATE(c->arrogance_date)) < 120 && confidence < 6500) {
        // Example: confidence 5000 gives "somewhat unsatisfied", and with supporters at 2000 the
        // fans are named as what keeps the manager in his post. At exactly 4275 the lower wording
        // applies, as the test is strict.
        if (confidence > 4275)
            replaced = supporters > 1500
                           ? "The {}<%s - Club name(e.g.Juventus)>{} board are somewhat unsatisfied with your performance as manager, especially in light of your recent arrogance towards the board.\n\nThe board have indicated that the fans' enthusiastic support of you is all that is convincing them to retain you as manager."
                           : "The {}<%s - Club name(e.g.Juventus)>{} board are somewhat unsatisfied with your performance as manager, especially in light of your recent arrogance towards the board.";
        else if (confidence > 3500)
            replaced = supporters > 1500
                           ? "The {}<%s - Club name(e.g.Juventus)>{} board are disappointed with your performance as manager, especially in light of your recent arrogance towards the board.\n\nThe board have indicated that if wasn't for the enthusiastic support of the club's fans they would be reviewing your position at the club."
                           : "The {}<%s - Club name(e.g.Juventus)>{} board are somewhat disappointed with your performance as manager, especially in light of your recent arrogance towards the board.";
        // At 3500 or below there is no rebuke text, so the base statement stands unchanged. It is
        // printed through "%s" because it is finished text, and a percent sign in it must not be
        // read as a format.
        if (replaced) format_statement(out, size, replaced, name, 0);
        else std::snprintf(out, static_cast<std::size_t>(size), "%s", statement);
        // Leaving here keeps the supporters' sentences out of any statement made while the
        // arrogance is recent, even when no rebuke replaced it.
        return;
    }
    const char* added = nullptr;
    // Scores from -500 to 1500 add nothing. Under -750 the reply depends on the board's own view:
    // below 3750 it may listen to the fans, from 3750 to 5499 it backs the manager, and from 5500
    // up it does not raise the matter.
    if (supporters < -750) {
        if (confidence < 3750) added = "If things don't improve then we may have to start listening to those supporters who have been calling for your resignation.";
        else if (confidence < 5500) added = "Please ignore those supporters who have been calling for your resignation.\n\nYou have our total confidence and support.";
    } else if (supporters <= -501) {
        // Only -750 to -501 gets here, the step between open protest and indifference.
        added = "We are sad to see that our fans' enthusiastic support for the team appears to be waning.";
    } else if (supporters > 1500) {
        added = "We are pleased to see that you have built a rapport with the fans.";
    }
    if (added) {
        char sentence[400] = {};
        // The sentence goes through format_message by itself first, so that the join below handles
        // two finished texts.
        format_message(sentence, sizeof sentence, added);
        // snprintf cuts the joined text to the caller's size, so with a small buffer it is the end
        // of the supporters' sentence that goes missing.
        std::snprintf(out, static_cast<std::size_t>(size), "%s\n\n%s", statement, sentence);
    } else {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", statement);
    }
}

// Turns the aims bits into one sentence for the season. The low bits name the main aim and only
// the first that matches counts, in the order 0x001, 0x002, 0x004, 0x008, 0x040, 0x010, 0x020. The
// bits 0x100, 0x400 and 0x800 then vary its wording. Example: 0x904 is promotion with a cup run,
// followed by the paragraph on finances.
void MANAGER_MANAGER::get_expectations_text(const CLUB* club, std::uint16_t aims, char* out, int size)
{
    out[0] = 0;
    if (!club) return;
    // These three bits only modify a main aim. When 0x100 and 0x400 are both set, the continental
    // wording wins wherever the two differ.
    const bool cup = aims & 0x100, continental = aims & 0x400, finances = aims & 0x800;
    const NATION* nation = database_tables().nations.get(club->nation);
    // Chooses between "Europe" and "Continental" in the texts for aim 0x001. A club whose nation
    // is not found counts as not European.
    const bool european = nation && nation->continent == EUROPE;
    // This stands when no main aim bit is set. The cup, continental and finances bits are then
    // without effect, since they are looked at only inside the branches.
    const char* text = "expect you to improve the club's squad during this season.";
    const char* extra = "";
    // Added by pick in every case with the finances bit, the plain one included, despite its name.
    const char* const cup_or_continental_extra = "\n\nThey also expect you to improve the club's financial situation.";
    // The sentences of one aim: plain, with the cup, with continental glory; and the forms without "the club"
    // that the finances' second paragraph brings.
    struct FORMS {
        // The six members are filled by position from brace lists of plain strings, so two swapped
        // lines would still compile and only show up as wrong text. The order is plain, cup,
        // continental, then the same three for finances.
        const char* plain;
        const char* cup;
        const char* continental;
        const char* plain_finances;
        const char* cup_finances;
        const char* continental_finances;
    };
    // Captures text and extra by reference and sets them for the caller: first the column by
    // competition, continental before cup, then the finances form if that bit is set. With 0x100
    // and 0x800 it takes cup_finances; with 0x400 added, continental_finances.
    auto pick = [&](const FORMS& forms) {
        text = continental ? (finances ? forms.continental_finances : forms.continental)
               : cup       ? (finances ? forms.cup_finances : forms.cup)
                           : (finances ? forms.plain_finances : forms.plain);
        if (finances) extra = cup_or_continental_extra;
    };
    // The highest aim does not use pick, because its plain finances text already names the
    // finances in the same sentence.
    if (aims & 0x001) {
        if (continental) text = european ? "expect success in Europe and an excellent league position at the end of the season."
                                         : "expect success in Continental competition and an excellent league position at the end of the season.";
        else if (cup) text = european ? "expect success both domestically and in Europe." : "expect success both domestically and on the Continent.";
        else if (finances) text = european ? "expect European qualification and an improvement in the club's finances."
                                           : "expect Continental qualification and an improvement in the club's finances.";
        else text = european ? "expect European qualification." : "expect Continental qualification.";
        // Needed only beside the cup or continental texts. With neither set, the chosen sentence
        // already speaks of the finances, and a second paragraph would say it twice.
        if (finances && (cup || continental)) extra = "\n\nThey also expect an improvement in the club's financial situation.";
    } else if (aims & 0x002) {
        // Cup and continental hopes share one text here. Without them the division decides: a
        // league with promotion places gives a promotion challenge, otherwise a Championship
        // challenge.
        if (cup || continental) text = "expect great success in every area this season.";
        else if (service<LEAGUE_SERVICES>().has_promotion_places(club->division)) text = "expect the club to mount a serious promotion challenge this season.";
        else text = "expect the club to mount a serious Championship challenge this season.";
        // No sentence of this aim mentions money, so the paragraph is added whenever the finances
        // bit is set.
        if (finances) extra = "\n\nThey also expect an improvement in the club's financial situation.";
    } else if (aims & 0x004) {
        pick({"expect the team to achieve promotion this season.",
              "expect the team to achieve promotion and enjoy a successful cup run this season.",
              "expect the team to achieve promotion and achieve European success this season.",
              "expect the team to achieve promotion this season.",
              "expect the team to achieve promotion and enjoy a successful cup run this season.",
              "expect the team to achieve promotion and achieve European success this season."});
    } else if (aims & 0x008) {
        // The three finances forms drop "the club", as the paragraph that follows them names it.
        pick({"expect the club to reach the playoffs this season.",
              "expect the club to reach the playoffs and enjoy a successful cup run this season.",
              "expect the club to reach the playoffs and achieve European success this season.",
              "expect to reach the playoffs this season.",
              "expect to reach the playoffs and enjoy a successful cup run this season.",
              "expect to reach the playoffs and achieve European success this season."});
    } else if (aims & 0x040) {
        // Bit 0x040 is tested ahead of 0x010 and 0x020, so a club with several of these bits set
        // hears the more ambitious aim. Reordering the branches by bit value would change that.
        pick({"expect the club to attain a respectable league position this season.",
              "expect the club to achieve cup success and attain a respectable league position this season.",
              "expect the club to achieve European success and attain a respectable league position this season.",
              "expect the club to attain a respectable league position this season.",
              "expect to achieve cup success and attain a respectable league position this season.",
              "expect the club to achieve European success and attain a respectable league position this season."});
    } else if (aims & 0x010) {
        pick({"expect the club to stay clear of relegation this season.",
              "expect the club to achieve cup success and stay clear of relegation this season.",
              "expect the club to achieve European success and stay clear of relegation this season.",
              "expect the club to stay clear of relegation this season.",
              "expect to achieve cup success and stay clear of relegation this season.",
              "expect the club to achieve European success and stay clear of relegation this season."});
    } else if (aims & 0x020) {
        pick({"expect the club to battle bravely against relegation this season.",
              "expect the club to achieve cup success and battle bravely against relegation this season.",
              "expect the club to achieve European success and battle bravely against relegation this season.",
              "expect the club to battle bravely against relegation this season.",
              "expect to achieve cup success and battle bravely against relegation this season.",
              "expect the club to achieve European success and battle bravely against relegation this season."});
    }
    const news_text::NAME name = news_text::club_long(club);
    // None of the expectation texts holds a %d, so the run length of 0 is not used.
    format_statement(out, size, std::string(opening) + text + extra, name, 0);
}

namespace {

// The board's reason about one list of players, the list's names written into it.
void list_phrase(char* out, std::size_t size, const char* const forms[3], STAFF* const* people, int count)
{
    // Room for three names, so count must be 1 to 3. Zero would fall through to the three-name
    // form with empty names; get_squad_opinion avoids that by calling only for lists that are not
    // empty.
    char names[3][120] = {};
    for (int i = 0; i < count; ++i) get_staff_name(people[i], names[i], sizeof names[i], 1);
    // The number of names picks the form, because each form has exactly that many name marks. The
    // names appear in the order of the list.
    if (count == 1) format_message(out, size, forms[0], names[0]);
    else if (count == 2) format_message(out, size, forms[1], names[0], names[1]);
    else format_message(out, size, forms[2], names[0], names[1], names[2]);
}

}  // namespace

// Builds the board's opinion from the chairman's favourite and disliked people, the squad's size
// and the finances. Returns how many people are named and writes their ids to persons, if given,
// in the order the text names them. The favourites list feeds two groups and the disliked list
// one, at most three people each, so persons needs room for six. A result of 0 can still come with
// text about the squad's size.
int MANAGER_MANAGER::get_squad_opinion(char* out, int size, const CLUB* club, std::int32_t* persons)
{
    out[0] = 0;
    if (!club || is_national_team(club)) return 0;
    const STAFF* chairman = board_view::chairman_of(*club);
    // The opinion is personal to the chairman, so a club without one, or one without non-player
    // data, gives no text and 0.
    if (!chairman || !board_view::chairman_data(*club)) return 0;
    DATABASE_TABLES& d = database_tables();
    CLUB* side = d.clubs.get(club->id);
    const int reputation = club->reputation;

    // The squad's size and the money.
    const int players = count_club_squad_players(side, 0, 0);
    const bool small = players < 15;
    // Only smaller clubs can be told their squad is too large: at reputation 1500, 31 players are
    // enough, at 3000 it takes 46, and from 3250 up no number does at this point. Small and large
    // cannot both be true.
    bool large = !small && ((reputation < 2000 && players > 30) || (reputation < 3250 && players > 45));
    bool short_of_money = false;
    bool known = false;
    // known reports whether the state could be found. If not, the judgement by numbers alone
    // stands and short_of_money stays false.
    const int f = board_view::financial_state(*club, &known);
    if (known) {
        if (f == -2) {
            short_of_money = true;
            // The worst finances widen the rule: at reputation 3400, 41 players now count as a
            // large squad, which the first test let pass.
            if (reputation < 3500 && players > 40) large = true;
        } else if (f == -1) {
            short_of_money = true;
        } else {
            // A club that can pay its way is not told its squad is too large. As a result, large
            // without short_of_money occurs only when the financial state is not known.
            large = false;
        }
    }

    // The unwanted players, the valued ones and the wished signings.
    STAFF* list[3] = {};
    std::uint8_t count = 0;
    STAFF* unwanted[3] = {};
    STAFF* valued[3] = {};
    STAFF* wished[3] = {};
    int unwanted_n = 0, valued_n = 0, wished_n = 0;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const TRANSFER_SERVICES& market = service<TRANSFER_SERVICES>();
    get_disliked_staff_list(chairman, list, count);
    // The bound of 3 guards both list and the array being filled, whatever count the list call
    // reports.
    for (int i = 0; i < count && i < 3; ++i) {
        STAFF* p = list[i];
        const PLAYER* player = p ? d.players.get(p->player) : nullptr;
        // A disliked person is named only while he is a player at this very club; one who coaches
        // or has left is of no interest here.
        if (!player || p->club_job != job_player || p->club != club->id) continue;
        // Spares a player whose reputation equals or beats the club's, however much the chairman
        // dislikes him, and one whose move is already arranged.
        if (player->current_reputation >= reputation || market.is_transfer_arranged(*p)) continue;
        const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*p, *club);
        // Skips a player who is already listed or has agreed to leave, since asking for his
        // release would be pointless. A player with no contract record goes on to be named.
        if (contract && ((contract->listing_flags & contract_listed) || contract->leaving_agreed)) continue;
        unwanted[unwanted_n++] = p;
    }
    // list and count are used again for the favourites. The zero makes sure that entries from the
    // disliked list are not read as favourites.
    count = 0;
    get_favourite_staff_list(chairman, list, count);
    const DATE today = game_state().today;
    for (int i = 0; i < count && i < 3; ++i) {
        STAFF* p = list[i];
        const PLAYER* player = p ? d.players.get(p->player) : nullptr;
        if (!player || p->club_job != job_player) continue;
        const int age = get_age_at_date(p, today);
        const int rep = player->current_reputation;
        // Valued means own player, at most 35 and less than 750 below the club's reputation.
        // Wished means reputation over 4500, within 750 either way and at most 34: a club at 6000
        // wishes for 5251 to 6749. An own player who fails the first test fails the second too,
        // through age or reputation, so the club never wishes for a man it has.
        if (p->club == club->id && age < 36 && rep > reputation - 750) valued[valued_n++] = p;
        else if (rep > 4500 && rep > reputation - 750 && rep < reputation + 750 && age < 35) wished[wished_n++] = p;
    }

    // Like the other phrase tables, indexed by the number of names less one. The phrases have no
    // capital at the start and no full stop, because they are set inside a frame sentence.
    static const char* const wished_forms[3] = {
        "<%s - Staff Name (eg. Iain Dorrow)> would be a useful addition to the squad",
        "signing <%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> would enhance our team",
        "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> would make the basis of a successful team"};
    // Used instead of valued_forms when the one valued player has only just joined: it speaks of
    // what he will achieve, not of what he already is to the team.
    static const char* const valued_new_forms[3] = {
        "<%s - Staff Name (eg. Iain Dorrow)> will achieve great things at the club",
        "<%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> are valuable members of the squad",
        "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> are valuable members of the squad"};
    // Differs from the table above only for a single name; the texts for two and three players are
    // shared, so an edit there changes both.
    static const char* const valued_forms[3] = {
        "<%s - Staff Name (eg. Iain Dorrow)> is an invaluable member of the team",
        valued_new_forms[1], valued_new_forms[2]};
    // Unwanted players by the squad's flags: large and money short, large, small, neither.
    static const char* const unwanted_forms[4][3] = {
        {"<%s - Staff Name (eg. Iain Dorrow)> shouldn't be a member of our squad, considering the drain that your large squad is placing on club resources we feel that he should be released as soon as possible",
         "<%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> don't deserve to wear the club colours, considering the drain that your oversized squad is placing on the club these players should be released immediately",
         "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> don't deserve to be at the club, considering the drain that your oversized squad is placing on the club these players should be released immediately"},
        {"<%s - Staff Name (eg. Iain Dorrow)> shouldn't be a member of our squad, there also are concerns about a club of our stature supporting such a large squad",
         "<%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> don't deserve to wear the club colours, there also are concerns about a club of our stature supporting such a large squad",
         "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> don't deserve to be at the club, there also are concerns about a club of our stature supporting such a large squad"},
        {"<%s - Staff Name (eg. Iain Dorrow)> shouldn't be a member of our squad, however considering how few players are currently in the squad we can understand your reluctance to release him",
         "<%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> don't deserve to wear the club colours, however considering the shortage of players at the club we can understand your retaining their services",
         "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> don't deserve to be at the club, however considering how few players are in the squad it isn't feasible to release them"},
        {"<%s - Staff Name (eg. Iain Dorrow)> shouldn't be a member of our squad",
         "<%s - Staff Name (eg. Iain Dorrow)> and <%s - Staff Name (eg. Simon Pethick)> don't deserve to wear the club colours",
         "<%s - Staff Name (eg. Iain Dorrow)>, <%s - Staff Name (eg. Glen Harlock)> and <%s - Staff Name (eg. Quillet)> don't deserve to be at the club"}};

    // Filled from the front without gaps, whichever groups are present, so a frame can always take
    // phrases 0 to k - 1. The unused ones stay empty strings.
    char phrases[3][statement_text_size / 2] = {};
    // Counts the groups that have something to say, not the players, and later picks the frame: 0
    // to 3.
    int k = 0;
    int named = 0;
    // Records the ids behind a phrase. Calling it right after list_phrase with the same list keeps
    // the ids in the order of the names in the text. named counts people even when persons is
    // null, so the return value does not depend on it.
    auto note = [&](STAFF* const* people, int n) {
        for (int i = 0; i < n; ++i) {
            if (persons) persons[named] = people[i]->id;
            ++named;
        }
    };
    if (wished_n > 0) {
        list_phrase(phrases[k++], sizeof phrases[0], wished_forms, wished, wished_n);
        note(wished, wished_n);
    }
    if (valued_n > 0) {
        // Applies to a single valued player who joined less than 30 days ago. With two or three
        // names the joining dates are not looked at, as both tables read the same there.
        const bool joined_lately = valued_n == 1 && board_view::days_ago(DATE(valued[0]->club_joined)) < 30;
        list_phrase(phrases[k++], sizeof phrases[0], joined_lately ? valued_new_forms : valued_forms, valued, valued_n);
        note(valued, valued_n);
    }
    if (unwanted_n > 0) {
        // Picks the row of unwanted_forms. A large squad with money short asks for a quick
        // release, large alone mentions the concern, small shows understanding for keeping the
        // player, and anything else states the dislike only.
        const int flags = large && short_of_money ? 0 : large ? 1 : small ? 2 : 3;
        list_phrase(phrases[k++], sizeof phrases[0], unwanted_forms[flags], unwanted, unwanted_n);
        note(unwanted, unwanted_n);
    }

    // Indexed by k, so entry 0 is a complete text that needs no phrase, and each later entry has
    // one more phrase mark than the one before.
    static const char* const large_frames[4] = {
        "The board is concerned about a club of our stature supporting such a large squad.",
        "The board believe that <%s - reason for liking / disliking player 1>.\n\nWe feel that the club cannot sustain such a large squad of players and the dead-wood should be removed from the squad list.",
        "The board believe <%s - reason for liking / disliking player 1>, it is also considered that <%s - reason for liking / disliking player 2>.\n\nThere also are concerns about a club of our stature supporting such a large squad.",
        "The board believe <%s - reason for liking / disliking player 1> and <%s - reason for liking / disliking player 2>, it is also considered that <%s - reason for liking / disliking player 3>.\n\nWe feel that the club cannot sustain such a large squad of players and the dead-wood should be removed from the squad list."};
    static const char* const small_frames[4] = {
        "The board feels that the club requires a greater squad depth to achieve success.",
        "The board believe that <%s - reason for liking / disliking player 1>.\n\nWe feel that the club requires a greater squad depth to achieve success.",
        "The board believe <%s - reason for liking / disliking player 1>, it is also considered that <%s - reason for liking / disliking player 2>.\n\nWe feel that the club requires a greater squad depth to achieve success.",
        "The board believe <%s - reason for liking / disliking player 1> and <%s - reason for liking / disliking player 2>, it is also considered that <%s - reason for liking / disliking player 3>.\n\nWe feel that the club requires a greater squad depth to achieve success."};
    // Entry 0 is null because with no names and nothing to say about the squad's size there is no
    // sentence to print.
    static const char* const plain_frames[4] = {
        nullptr,
        "The board believe that <%s - reason for liking / disliking player 1>.",
        "The board believe <%s - reason for liking / disliking player 1>, it is also considered that <%s - reason for liking / disliking player 2>.",
        "The board believe <%s - reason for liking / disliking player 1> and <%s - reason for liking / disliking player 2>, it is also considered that <%s - reason for liking / disliking player 3>."};
    // The frames about squad size are used only when no unwanted player is named, because the
    // unwanted phrases already speak of the size. A small squad is raised only if money is not
    // short: 12 players in state 0 bring the call for more depth, but in state -1 the plain frames
    // apply.
    const char* const* frames = short_of_money && large && unwanted_n == 0   ? large_frames
                                : !short_of_money && small && unwanted_n == 0 ? small_frames
                                                                              : plain_frames;
    // Nothing to say: out keeps the empty string set at the start.
    if (!frames[k]) return 0;
    // All three phrases are passed whatever k is; the chosen frame has marks for the first k only.
    format_message(out, static_cast<std::size_t>(size), frames[k], phrases[0], phrases[1], phrases[2]);
    return named;
}
