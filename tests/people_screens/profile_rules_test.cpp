// The profile screen's decisions, case by case: tabs by kind of person, refused openings, the foot table, the
// condition and contract rows, the history moves and paging, and the Action menu for each kind of person.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "code/people/screens/profile_rules.h"

namespace {

using TS = PROFILE_TAB_STATE;

// Calls the profile rule functions directly with hand-filled facts and compares what they return,
// with no screen, database or installed service behind them. Table rows pair inputs with an
// expected result, and a loop streams a name or the inputs so that a failure names its row. Small
// helpers bring results into a comparable form: states turns the five tabs into a five-letter
// string and codes reduces a menu to item numbers. The menu cases start from a shared set of facts
// returned by value and change a few fields, so no test depends on another or on the order they
// run in.
std::string states(const PROFILE_PERSON_KIND& kind)
{
    std::string s;
    for (int tab = 1; tab <= 5; ++tab) {
        const TS state = profile_tab_state(kind, tab);
        // A state other than hidden or dimmed is written as L, so a further state added to the
        // enum would read as live here.
        s += state == TS::hidden ? '-' : state == TS::dimmed ? 'd' : 'L';
    }
    return s;
}

TEST(PROFILE_RULES, tabs_are_shown_and_dimmed_by_the_kind_of_person)
{
    // The kinds are filled by position: five bools, then two job numbers. Two bools in the wrong
    // order still compile, so a change to the field order of PROFILE_PERSON_KIND means going
    // through these rows by hand.
    struct CASE {
        const char* who;
        PROFILE_PERSON_KIND kind;
        const char* tabs;  // tabs 1..5: L live, d dimmed, - hidden
    } cases[] = {
        {"club player", {false, false, true, false, true, 11, 0}, "LLLLL"},
        {"coach without player data", {false, false, false, true, true, 8, 0}, "LdLLL"},
        {"chairman", {false, false, false, true, true, 1, 0}, "Ldddd"},
        {"human's own person", {false, true, false, true, true, 5, 0}, "-dddL"},
        {"generated filler", {true, false, true, false, true, 11, 0}, "Ldddd"},
        {"national manager without club", {false, false, false, true, false, 0, 5}, "LddLL"},
        {"national manager who plays at a club", {false, false, true, true, true, 11, 5}, "LLLLL"},
        {"national manager who coaches at a club", {false, false, false, true, true, 8, 5}, "LddLL"},
    };
    for (const CASE& k : cases) EXPECT_EQ(states(k.kind), k.tabs) << k.who;
}

TEST(PROFILE_RULES, openings_are_refused_for_directors_and_board_slots_and_the_tab_and_views_follow_the_person)
{
    PROFILE_PERSON_KIND director{false, false, false, true, true, 2, 0};
    EXPECT_TRUE(profile_opening_refused(director));
    director.has_player = true;
    EXPECT_FALSE(profile_opening_refused(director));
    // has_player is still true from the step before, which was accepted, so this refusal comes
    // from the generated flag alone.
    director.generated = true;
    EXPECT_TRUE(profile_opening_refused(director));
    // Differs from the chairman below in the second bool alone, which is what turns an accepted
    // opening into a refused one.
    const PROFILE_PERSON_KIND chairman_slot{false, true, false, true, true, 1, 0};
    EXPECT_TRUE(profile_opening_refused(chairman_slot));
    const PROFILE_PERSON_KIND chairman{false, false, false, true, true, 1, 0};
    EXPECT_FALSE(profile_opening_refused(chairman));
    const PROFILE_PERSON_KIND own{false, true, true, true, true, 5, 0};
    EXPECT_EQ(profile_opening_tab(own, 1), 5);
    // Tab 3 is dimmed for this same kind in the first test ("Ldddd"), yet it comes back unchanged:
    // this function does not move a request off a dimmed tab, so a caller has to do that itself.
    EXPECT_EQ(profile_opening_tab(chairman, 3), 3);

    // mode is the view asked for; view and history are the expected answers. The third and fourth
    // rows share one kind, so the step from mode 1 to mode 0 alone changes the answers from 1 and
    // 1 to 0 and 2. The last row differs from the fourth in the job, 5 instead of 12, and gets 1
    // and 1 even at mode 0.
    struct VIEWS {
        PROFILE_PERSON_KIND kind;
        int mode, view, history;
    } views[] = {
        {{true, false, true, false, true, 11, 0}, 2, 2, 2},    // generated: the mode, Playing Career
        {{false, false, false, true, true, 8, 0}, 0, 1, 1},    // staff only: non-playing, Achievements
        {{false, false, true, true, true, 12, 0}, 1, 1, 1},    // player/manager asked for his staff view
        {{false, false, true, true, true, 12, 0}, 0, 0, 2},    // player/manager by default
        {{false, false, true, true, true, 5, 0}, 0, 1, 1},     // a manager with playing data
    };
    for (const VIEWS& v : views) {
        // No row expects -1, so an output the function leaves unwritten fails the comparison.
        std::int32_t view = -1, history = -1;
        profile_opening_views(v.kind, v.mode, view, history);
        EXPECT_EQ(view, v.view);
        EXPECT_EQ(history, v.history);
    }
}

TEST(PROFILE_RULES, the_preferred_foot_table)
{
    // The rows sit on both sides of the edges. With the left foot at 15, a right foot of 7 gives
    // "Left Only" and 8 gives a preference; 13 is still a preference and 14 is "Either".
    struct CASE {
        int left, right;
        const char* text;
    } cases[] = {
        {15, 7, "Left Only"},  {15, 8, "Left<%s - COMMENT - prefers left foot>"},
        {15, 13, "Left<%s - COMMENT - prefers left foot>"},        {15, 14, "Either"},
        {20, 20, "Either"},    {14, 20, "Right<%s - COMMENT - prefers right foot>"},
        {8, 1, "Right<%s - COMMENT - prefers right foot>"},         {7, 20, "Right Only"},
    };
    // The function hands back a C string, so the contents have to be compared; EXPECT_EQ would
    // compare addresses. The note in angle brackets is part of the text, and rewording it breaks
    // the case.
    for (const CASE& k : cases) EXPECT_STREQ(preferred_foot_text(k.left, k.right), k.text) << k.left << "/" << k.right;
}

TEST(PROFILE_RULES, the_condition_row_reads_jadedness_only_below_96_or_when_lacking_practice)
{
    // Neighbouring rows change one number to fix an edge. At jadedness -751, 9.9 appearances lack
    // practice and 10 do not. At 1101, 31 appearances call for a rest and 30 do not. At 30
    // appearances, 1225 adds nothing and 1226 reads as exhausted.
    struct CASE {
        int status, condition, jadedness;
        // A fraction is needed here: the row with 9.9 lies just under the limit of 10.
        double appearances;
        const char* text;
    } cases[] = {
        {0, 100, 2000, 40, "  100%"},                              // fresh enough: the plain percentage
        {0, 96, -750, 0, "  96%"},
        {0, 95, -751, 9.9, "  95% - Lacking match practice"},
        {0, 95, -751, 10, "  95%"},
        {0, 90, 1101, 31, "  90% - In need of a rest"},
        {0, 90, 1101, 30, "  90%"},
        {0, 90, 1225, 30, "  90%"},
        {0, 90, 1226, 30, "  90% - Exhausted"},
        {1, 80, 0, 0, "  80%"},
        {2, 80, 0, 0, "  -"},
    };
    for (const CASE& k : cases)
        EXPECT_EQ(condition_row_text(k.status, k.condition, k.jadedness, k.appearances), k.text)
            << k.condition << " " << k.jadedness << " " << k.appearances;
    EXPECT_EQ(training_row_text(0, true), "  Full (absent from training recently)");
    EXPECT_EQ(training_row_text(1, false), "  Light");
    // The absence flag is set here too, but status 2 leaves the note out, unlike status 0 above.
    EXPECT_EQ(training_row_text(2, true), "  None");
}

TEST(PROFILE_RULES, contract_rows_and_the_work_permit)
{
    // The 0x80 bit turns "Full Time" into "Part Time" and the low bits choose the kind: 0x85 is
    // 0x80 + 5, a part time trial contract.
    struct CASE {
        int type_flags;  // -1 no contract
        const char* text;
    } cases[] = {
        {-1, "  N/A"},
        {0, "  Invalid Contract Type"},
        {1, "  Full Time Monthly Contract"},
        {0x81, "  Part Time Monthly Contract"},
        {2, "  Full Time Contract"},
        {0x42, "  Full Time Contract"},  // the reserve bit does not count
        {3, "  N/A"},
        {4, "  N/A"},
        {0x85, "  Part Time Trial Contract"},
        {7, "  Full Time Loan Contract"},
        {9, "  Full Time"},
        {0x89, "  Part Time Contract"},
    };
    for (const CASE& k : cases) {
        // For -1 the cast gives 255, but that value is never read because the call below passes a
        // null pointer instead. The byte needs a variable of its own since the function takes its
        // address.
        const std::uint8_t byte = static_cast<std::uint8_t>(k.type_flags);
        EXPECT_EQ(contract_type_text(k.type_flags < 0 ? nullptr : &byte), k.text) << k.type_flags;
    }
    EXPECT_EQ(work_permit_text(1, 1), "  1 game played, 1 game missed (50%)");
    // No games at all must give 0% without dividing by zero, and a count of 0 takes the plural.
    EXPECT_EQ(work_permit_text(0, 0), "  0 games played, 0 games missed (0%)");
    EXPECT_EQ(work_permit_text(1, 3), "  1 game played, 3 games missed (25%)");
    // The share is played over played plus missed, cut off and not rounded: 2 of 3 is 66.6, shown
    // as 66.
    EXPECT_EQ(work_permit_text(2, 1), "  2 games played, 1 game missed (66%)");
}

TEST(PROFILE_RULES, history_moves_caps_and_paging)
{
    // With a fee, the ready-made text is used as it stands and type 2 adds "p/x". With a fee of 0
    // the type picks the word instead.
    EXPECT_EQ(career_move_text(500000, 2, "£500K"), "£500K p/x");
    EXPECT_EQ(career_move_text(500000, 0, "£500K"), "£500K");
    EXPECT_EQ(career_move_text(0, 2, ""), "Exch");
    EXPECT_EQ(career_move_text(0, 3, ""), "Bos");
    EXPECT_EQ(career_move_text(0, 0, ""), "Free");
    EXPECT_EQ(career_move_text(-1, 1, ""), "Loan");
    // A fee of -1 is not the same as 0: with type 0 it gives an empty text, where 0 gives "Free".
    EXPECT_EQ(career_move_text(-1, 0, ""), "");
    EXPECT_EQ(caps_text(12, 3, true, false, false), "(12 caps/3 goals)");
    EXPECT_EQ(caps_text(2, 1, true, false, false), "(2 caps/1 goal)");
    EXPECT_EQ(caps_text(1, 0, true, false, false), "(1 cap)");
    // Both level flags are set, and the B Team is the one named.
    EXPECT_EQ(caps_text(0, 0, true, true, true), "(capped at B Team level)");
    EXPECT_EQ(caps_text(0, 0, true, false, true), "(capped at U21 level)");
    // The first flag overrides the rest: when it is false the text is empty whatever the levels
    // say.
    EXPECT_EQ(caps_text(0, 0, false, true, true), "");
    // A band too short for one line still pages by one row; 100 entries scroll, 101 are paged.
    EXPECT_EQ(history_rows_per_page(100, 150, 14), 1);
    // A line height of 0 must still give one row and not a division by zero.
    EXPECT_EQ(history_rows_per_page(100, 100, 0), 1);
    EXPECT_EQ(history_rows_per_page(100, 300, 14), 10);
    EXPECT_EQ(history_page_count(100, 10), 1);
    // Pages round up: 101 entries at 10 a page fill ten pages and leave one entry for the
    // eleventh.
    EXPECT_EQ(history_page_count(101, 10), 11);
    // Zero rows a page counts as one, giving 101 pages and no division by zero.
    EXPECT_EQ(history_page_count(101, 0), 101);
}

// Reduces a menu to the codes of its items in menu order. Separators, which have an empty text,
// and sub-menu headings are left out, so the cases that use it do not notice a misplaced
// separator; the next test looks at those.
std::vector<int> codes(const PROFILE_MENU_FACTS& facts)
{
    std::vector<int> out;
    for (const PROFILE_MENU_ITEM& item : build_profile_action_menu(facts))
        if (!item.text.empty() && !item.sub_menu) out.push_back(item.code);
    return out;
}

// Facts for a player registered and under contract at the viewer's own club, with a coach and
// physios there. computer_player and the menu cases build on this set, so a field changed here can
// alter many expected lists at once.
PROFILE_MENU_FACTS own_player()
{
    PROFILE_MENU_FACTS f;
    f.has_player = true;
    f.club_job = 11;
    f.has_club = f.club_current = true;
    f.has_contract = f.contract_club_exists = f.contract_club_current = true;
    f.contract_type = 2;
    f.viewer_has_club = true;
    f.own_report_club = true;
    f.has_coach = f.has_physios = true;
    f.notes_store = true;
    return f;
}

// The same player at a club the viewer does not manage: contract and club stay, while the flags
// tying them to the viewer and his staff are cleared.
PROFILE_MENU_FACTS computer_player()
{
    PROFILE_MENU_FACTS f = own_player();
    f.club_current = f.contract_club_current = false;
    f.own_report_club = f.has_coach = f.has_physios = false;
    return f;
}

TEST(PROFILE_RULES, the_action_menu_for_each_kind_of_person)
{
    using V = std::vector<int>;
    PROFILE_MENU_FACTS own = own_player();
    // Adds item 3, the move between the club's sides; the listed player below has no assignment
    // and lacks it. The grievance bit on the next line accounts for item 46 in the same way.
    own.team_assignment = 2;
    own.grievances = 0x40;
    struct CASE {
        const char* who;
        PROFILE_MENU_FACTS facts;
        V expected;
    };
    PROFILE_MENU_FACTS loan_in = computer_player();
    loan_in.club_current = true;  // registered at the viewer's club on a loan contract
    loan_in.has_loan_contract = true;
    loan_in.loan_type = 6;
    PROFILE_MENU_FACTS loan_out = own_player();
    loan_out.club_current = false;  // registered at the club he is lent to
    loan_out.own_report_club = loan_out.has_coach = loan_out.has_physios = false;
    loan_out.has_loan_contract = true;
    loan_out.loan_type = 6;
    PROFILE_MENU_FACTS loan_out_7 = loan_out;
    // The loan type is the sole difference from loan_out: item 24 is offered for type 6 and gone
    // for type 7.
    loan_out_7.loan_type = 7;
    PROFILE_MENU_FACTS retired = computer_player();
    // Club and contract stay in place, so retirement alone removes items 11, 16, 22, 47, 48 and 49
    // from the computer player's menu.
    retired.retired = true;
    PROFILE_MENU_FACTS no_player = computer_player();
    no_player.has_player = false;
    no_player.club_job = 8;
    no_player.new_rules = true;
    no_player.out_of_protection = true;
    PROFILE_MENU_FACTS free_man = computer_player();
    free_man.has_club = free_man.has_contract = free_man.contract_club_exists = false;
    PROFILE_MENU_FACTS own_person = free_man;
    // Built from the free player so that this flag is the one change; it takes away item 15.
    own_person.human_slot = true;
    PROFILE_MENU_FACTS listed = own_player();
    // Being listed swaps items for their opposites: 7 becomes 8 and 25 becomes 26.
    listed.listed_by_club = listed.loan_listed = true;
    PROFILE_MENU_FACTS generated = own_player();
    // The other facts still describe an own player with a full menu, so the empty list shows that
    // this flag outweighs them.
    generated.generated = true;
    // The vectors are compared in order, so moving an item within the menu fails a case just as
    // adding or dropping one does.
    const CASE cases[] = {
        {"own player", own, V{3, 5, 7, 25, 6, 36, 46, 9, 38, 43, 42, 44, 47, 48, 49}},
        {"own player on both lists", listed, V{5, 8, 26, 6, 36, 9, 38, 43, 42, 44, 47, 48, 49}},
        {"computer club's player", computer_player(), V{11, 16, 22, 41, 38, 44, 47, 48, 49}},
        {"loan player at the viewer's club", loan_in, V{11, 5, 24, 16, 38, 44, 47, 48, 49}},
        {"own player out on loan", loan_out, V{5, 6, 24, 36, 38, 44, 47, 48, 49}},
        {"own player out on a type 7 loan", loan_out_7, V{5, 6, 36, 38, 44, 47, 48, 49}},
        {"retired player", retired, V{41, 38, 44}},
        {"person without player data", no_player, V{15, 38, 44}},
        {"free player", free_man, V{11, 23, 15, 41, 38, 44, 47, 48, 49}},
        {"a human's own person", own_person, V{11, 23, 41, 38, 44, 47, 48, 49}},
        {"generated filler", generated, V{}},
    };
    for (const CASE& k : cases) EXPECT_EQ(codes(k.facts), k.expected) << k.who;
}

TEST(PROFILE_RULES, the_national_items_and_separators_of_the_menu)
{
    PROFILE_MENU_FACTS f = computer_player();
    f.national.push_back({"Call Up To {}<%s - Nation Name(e.g.Scotland>{} Squad", 27, 0});
    f.national.push_back({"Call Up To {}<%s - Nation Name(e.g.Scotland>{} Under 23 Squad", 27, 2});
    const std::vector<PROFILE_MENU_ITEM> items = build_profile_action_menu(f);
    auto at = std::find_if(items.begin(), items.end(), [](const PROFILE_MENU_ITEM& i) { return i.code == 27; });
    // Must stop the test on failure, because the lines below read the neighbours of this item. The
    // facts put other items before it, and the second national entry follows it.
    ASSERT_NE(at, items.end());
    EXPECT_TRUE((at - 1)->text.empty());  // a separator before the national items
    EXPECT_EQ((at + 1)->parameter, 2);    // the kind is the item's parameter
    // A menu whose first item would be a separator has none.
    PROFILE_MENU_FACTS notes_only = computer_player();
    notes_only.retired = true;
    notes_only.has_player = false;
    const std::vector<PROFILE_MENU_ITEM> few = build_profile_action_menu(notes_only);
    // Stops the test on an empty menu, since front() on an empty vector is undefined.
    ASSERT_FALSE(few.empty());
    EXPECT_FALSE(few.front().text.empty());
}

// The national squad items by the viewer's side, where the person stands, his age and the nation's youth side.
TEST(PROFILE_RULES, the_national_squad_items_by_squad_age_and_youth_side)
{
    using V = std::vector<std::pair<int, int>>;  // (code, kind)
    auto items = [](const NATIONAL_MENU_FACTS& f) {
        V out;
        for (const auto& item : national_squad_items(f)) out.emplace_back(item.code, item.kind);
        return out;
    };
    NATIONAL_MENU_FACTS senior;
    // The starting point allows everything, so a case has to switch off just the fact it is about.
    // The squad keeps its default, which stands for being in none.
    senior.manages_senior = senior.eligible = senior.controls_all = senior.b_squad = senior.youth_side_free = true;
    senior.age = 20;
    struct CASE {
        const char* what;
        NATIONAL_MENU_FACTS facts;
        V expected;
    };
    std::vector<CASE> cases;
    // Copies the permissive facts, applies one change and stores the row, so a change never
    // carries over into the next case. The parameter is auto because every lambda has a type of
    // its own.
    auto with = [&](const char* what, auto change, V expected) {
        NATIONAL_MENU_FACTS f = senior;
        change(f);
        cases.push_back({what, f, expected});
    };
    // Code 27 calls him up, with kind 0 for the senior, 1 for the 'B' and 2 for the youth squad.
    // In the next three cases 28 takes the place of 27 at the squad he is already in.
    with("no squad", [](NATIONAL_MENU_FACTS&) {}, V{{27, 0}, {27, 1}, {27, 2}});
    with("senior squad", [](NATIONAL_MENU_FACTS& f) { f.squad = 0; }, V{{28, 0}, {27, 1}, {27, 2}});
    with("'B' squad", [](NATIONAL_MENU_FACTS& f) { f.squad = 1; }, V{{27, 0}, {28, 1}, {27, 2}});
    with("youth squad", [](NATIONAL_MENU_FACTS& f) { f.squad = 2; }, V{{27, 0}, {27, 1}, {28, 2}});
    with("not controlling all sides", [](NATIONAL_MENU_FACTS& f) { f.controls_all = false; }, V{{27, 0}});
    // Without control of all sides even the 28 for his present 'B' squad is withheld, leaving the
    // senior call-up.
    with("'B' squad without control", [](NATIONAL_MENU_FACTS& f) { f.squad = 1, f.controls_all = false; }, V{{27, 0}});
    with("no 'B' squad kept", [](NATIONAL_MENU_FACTS& f) { f.b_squad = false; }, V{{27, 0}, {27, 2}});
    with("youth side has its own manager", [](NATIONAL_MENU_FACTS& f) { f.youth_side_free = false; }, V{{27, 0}, {27, 1}});
    // The age limit follows the nation: 22 is too old for an under-21 side but fits an under-23
    // one, and 24 is too old for both. The senior and 'B' items do not depend on it.
    with("22 of an under-21 nation", [](NATIONAL_MENU_FACTS& f) { f.age = 22; }, V{{27, 0}, {27, 1}});
    with("22 of an under-23 nation", [](NATIONAL_MENU_FACTS& f) { f.age = 22, f.under_23 = true; }, V{{27, 0}, {27, 1}, {27, 2}});
    with("24 of an under-23 nation", [](NATIONAL_MENU_FACTS& f) { f.age = 24, f.under_23 = true; }, V{{27, 0}, {27, 1}});
    with("not eligible", [](NATIONAL_MENU_FACTS& f) { f.eligible = false; }, V{});
    with("manages no national side", [](NATIONAL_MENU_FACTS& f) { f.manages_senior = false; }, V{});
    // controls_all and b_squad are still set, yet a manager of the youth side alone is offered
    // kind 2 and nothing else.
    with("youth side: a member", [](NATIONAL_MENU_FACTS& f) { f.manages_senior = false, f.manages_youth = true, f.squad = 2; },
         V{{28, 2}});
    with("youth side: 20, not in it", [](NATIONAL_MENU_FACTS& f) { f.manages_senior = false, f.manages_youth = true; }, V{{27, 2}});
    with("youth side: too old", [](NATIONAL_MENU_FACTS& f) { f.manages_senior = false, f.manages_youth = true, f.age = 23; }, V{});
    for (const CASE& k : cases) EXPECT_EQ(items(k.facts), k.expected) << k.what;
    // The texts name the squad by the nation's youth side.
    NATIONAL_MENU_FACTS u23 = senior;
    u23.under_23 = true;
    // back() is the youth item because it comes last and, at 20, he is young enough to get it.
    EXPECT_EQ(national_squad_items(u23).back().text, "Call Up To {}<%s - Nation Name(e.g.Scotland>{} Under 23 Squad");
    EXPECT_EQ(national_squad_items(senior).back().text, "Call Up To {}<%s - Nation Name(e.g.Scotland>{} Under 21 Squad");
}

TEST(PROFILE_RULES, the_preferred_and_other_styles_of_a_coach)
{
    // Both scales split the same way: 15 and above is high, 5 and below is low, and 6 to 14 says
    // nothing. So 20/10 is just attacking, 6/5 just patient, and 14/6 has no preference.
    struct CASE {
        int a, d;
        const char* text;
    } cases[] = {
        {15, 15, "  Prefers a direct attacking style of play"},  {15, 5, "  Prefers an attractive attacking style of play"},
        {5, 15, "  Prefers a cautious but direct style of play"}, {5, 5, "  Prefers a patient and defensive style of play"},
        {20, 10, "  Prefers an attacking style of play"},         {1, 6, "  Prefers a defensive style of play"},
        {14, 15, "  Prefers a direct style of play"},             {6, 5, "  Prefers a patient style of play"},
        {14, 6, "  Has no preferred style of play"},
    };
    for (const CASE& k : cases) EXPECT_STREQ(preferred_style_text(k.a, k.d), k.text) << k.a << "/" << k.d;
    using L = std::vector<std::string>;
    // The lines are copied into std::string so that the vectors compare by text and not by
    // pointer.
    auto lines = [](int p, int o, int m) {
        L out;
        for (const char* line : other_style_lines(p, o, m)) out.emplace_back(line);
        return out;
    };
    // 14 is one short of the 15 that adds a line, and with no line to show a single dash stands
    // in.
    EXPECT_EQ(lines(14, 14, 14), L{"  -"});
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(lines(15, 1, 20), (L{"  Likes his players to close down the opposition", "  Likes to deploy a man-marking system"}));
    EXPECT_EQ(lines(1, 15, 1), L{"  Likes to play the offside trap"});
}

}  // namespace
