/*
 * Works out what a person's profile shows, from tab states and row texts to the items of the
 * action menu, and leaves the drawing to its callers. profile_person_kind reads the database
 * tables once, and the tab and opening functions then decide from the PROFILE_PERSON_KIND it
 * returns. The menu has two stages: the result of national_squad_items has to be in
 * PROFILE_MENU_FACTS::national before build_profile_action_menu runs, which copies those items
 * into its own list. The functions keep no state between calls. Some texts come back finished,
 * while others are still formats whose markers the caller has to fill.
 */
#include "code/people/screens/profile_rules.h"

#include <cstdio>

#include "base/langlib.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"

namespace {

// Builds the text in a local buffer of 400 characters and returns it as a std::string, so the
// result outlives the buffer. Arguments are taken by value, and each marker in the format needs
// its own argument, even if that is just "".
std::string formatted(const char* format, auto... args)
{
    char text[400];
    format_message(text, format, args...);
    return text;
}

}  // namespace

// Combined jobs count as playing too, so a player-manager gets "Discipline Player" in the action
// menu and not "Terminate Contract".
bool is_playing_job(int job)
{
    return job == job_player || job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach;
}

// A record counts as present when its table lookup gives a non-null pointer. Ids start at 0, so
// with a staff count of 500 the last stored person is 499 and id 500 is already generated.
PROFILE_PERSON_KIND profile_person_kind(const STAFF& person)
{
    const DATABASE_TABLES& t = database_tables();
    PROFILE_PERSON_KIND kind;
    kind.generated = person.id >= t.staff.count;
    kind.human_slot = is_human_manager_slot(person.id);
    kind.has_player = t.players.get(person.player) != nullptr;
    kind.has_staff = t.non_players.get(person.non_player) != nullptr;
    kind.has_club = t.clubs.get(person.club) != nullptr;
    kind.club_job = person.club_job;
    kind.national_job = person.national_job;
    return kind;
}

// Hidden is decided by an early return and dimmed is collected in a flag, so a tab that is neither
// ends up live. A tab number outside 1 to 5 is hidden.
PROFILE_TAB_STATE profile_tab_state(const PROFILE_PERSON_KIND& k, int tab)
{
    const bool board = k.club_job == job_chairman || k.club_job == job_managing_director;
    bool dimmed = false;
    switch (tab) {
    case 1:
        if (k.club_job == job_managing_director || k.human_slot) return PROFILE_TAB_STATE::hidden;
        break;
    case 2: dimmed = !k.has_player || k.generated; break;
    case 3:
        // A national manager loses this tab unless he also has a club where his job is plain
        // job_player. The board, human slot and generated tests apply regardless of that
        // exception.
        dimmed = board || (k.national_job == job_manager && !(k.has_club && k.club_job == job_player)) || k.human_slot ||
                 k.generated;
        break;
    case 4: dimmed = board || k.human_slot || k.generated; break;
    case 5: dimmed = board || k.generated; break;
    default: return PROFILE_TAB_STATE::hidden;
    }
    return dimmed ? PROFILE_TAB_STATE::dimmed : PROFILE_TAB_STATE::live;
}

// A managing director needs a real player record to be opened at all. The second test adds the
// chairman in a human slot without a player record; a chairman outside the human slots is not
// refused.
bool profile_opening_refused(const PROFILE_PERSON_KIND& k)
{
    if (k.club_job == job_managing_director && (!k.has_player || k.generated)) return true;
    return k.human_slot && !k.has_player && (k.club_job == job_chairman || k.club_job == job_managing_director);
}

// Human slots ignore the requested tab. profile_tab_state hides tab 1 and dims tabs 3 and 4 for
// them, while tab 5 does not depend on human_slot.
int profile_opening_tab(const PROFILE_PERSON_KIND& k, int tab) { return k.human_slot ? 5 : tab; }

// Both outputs are set on every path. The order of the tests matters: a generated person takes the
// first branch whatever his other records say. Someone with both records gets a choice by mode
// only in a playing job, so mode 3 gives view 3 and history 2, while mode 1 gives 1 and 1. Outside
// a playing job mode is ignored and both are 1.
void profile_opening_views(const PROFILE_PERSON_KIND& k, int mode, std::int32_t& view, std::int32_t& history)
{
    if (k.generated || !k.has_staff) {
        history = 2;
        view = mode;
    } else if (!k.has_player) {
        history = 1;
        view = 1;
    } else if (is_playing_job(k.club_job)) {
        history = mode == 1 ? 1 : 2;
        view = mode == 1 ? 1 : mode;
    } else {
        history = 1;
        view = 1;
    }
}

// The left rating decides first, and right is read only when left is at least 15. For example, 15
// and 7 give "Left Only", 15 and 13 give the plain left text, and 15 and 14 give "Either". A left
// rating of 8 to 14 gives the plain right text.
const char* preferred_foot_text(int left, int right)
{
    if (left >= 15) {
        if (right < 8) return "Left Only";
        if (right <= 13) return "Left<%s - COMMENT - prefers left foot>";
        return "Either";
    }
    if (left < 8) return "Right Only";
    return "Right<%s - COMMENT - prefers right foot>";
}

// Values 6 to 14 fall between the two limits and give the general text.
const char* coaching_style_text(int style)
{
    if (style <= 5) return "Fitness-based";
    if (style >= 15) return "Technique-based";
    return "General<%s - COMMENT - general coaching style>";
}

// Each value is high from 15, low up to 5 and neutral between. The four pairs must be tested
// before the single values, or the single tests would catch them first: 16 and 3 give the
// attractive attacking text, while 16 and 10 fall through to the plain attacking one.
const char* preferred_style_text(int a, int d)
{
    if (a >= 15 && d >= 15) return "  Prefers a direct attacking style of play";
    if (a >= 15 && d <= 5) return "  Prefers an attractive attacking style of play";
    if (a <= 5 && d >= 15) return "  Prefers a cautious but direct style of play";
    if (a <= 5 && d <= 5) return "  Prefers a patient and defensive style of play";
    if (a >= 15) return "  Prefers an attacking style of play";
    if (a <= 5) return "  Prefers a defensive style of play";
    if (d >= 15) return "  Prefers a direct style of play";
    if (d <= 5) return "  Prefers a patient style of play";
    return "  Has no preferred style of play";
}

// The result has at least one line, because the dash is added when no value reaches 15. The
// pointers refer to string literals, so they stay valid after the return.
std::vector<const char*> other_style_lines(int pressing, int offside_trap, int man_marking)
{
    std::vector<const char*> lines;
    if (pressing >= 15) lines.push_back("  Likes his players to close down the opposition");
    if (offside_trap >= 15) lines.push_back("  Likes to play the offside trap");
    if (man_marking >= 15) lines.push_back("  Likes to deploy a man-marking system");
    if (lines.empty()) lines.push_back("  -");
    return lines;
}

// The first matching test wins, so the order sets the priority. With c at 90 and j at 1300, 31
// appearances give "In need of a rest", but 20 give "Exhausted". A c above 95 hides both of these
// remarks, since it returns early unless j is below -750.
std::string condition_row_text(int status, int c, int j, double appearances)
{
    if (status == 2) return formatted("  -");
    if (c > 95 && j >= -750) return formatted("  %d%%", c);
    // The cast drops the fraction, so 9.8 appearances count as 9 and still pass the a < 10 test.
    const int a = static_cast<int>(appearances);
    if (j < -750 && a < 10) return formatted("  <%d - jadedness>%% - Lacking match practice", c);
    if (j > 1100 && a > 30) return formatted("  <%d - jadedness>%% - In need of a rest", c);
    if (j > 1225) return formatted("  <%d - jadedness>%% - Exhausted", c);
    return formatted("  %d%%", c);
}

// Any status other than 0 or 1 reads as none, and there a missed session adds no remark. The ""
// arguments fill the note markers in the formats.
std::string training_row_text(int status, bool missed)
{
    if (missed) {
        if (status == 0) return formatted("  Full<%s - COMMENT - full training> (absent from training recently)", "");
        if (status == 1) return formatted("  Light (absent from training recently)");
        return formatted("  None<%s - COMMENT - no training>", "");
    }
    if (status == 0) return formatted("  Full<%s - COMMENT - full training>", "");
    if (status == 1) return formatted("  Light");
    return formatted("  None<%s - COMMENT - no training>", "");
}

// The low six bits hold the type and the top bit means part time; bit 0x40 is ignored. For
// example, 0x82 is type 2 with the part-time bit, giving "Part Time Contract". A null pointer is
// answered before the byte is read.
std::string contract_type_text(const std::uint8_t* type_flags)
{
    if (!type_flags) return formatted("  N/A");
    const int type = *type_flags & 0x3F;
    const bool part_time = (*type_flags & 0x80) != 0;
    switch (type) {
    case 0: return formatted("  Invalid Contract Type");
    case 1: return formatted(part_time ? "  Part Time Monthly Contract" : "  Full Time Monthly Contract");
    case 2: return formatted(part_time ? "  Part Time Contract" : "  Full Time Contract");
    case 3:
    case 4: return formatted("  N/A");
    case 5: return formatted(part_time ? "  Part Time Trial Contract" : "  Full Time Trial Contract");
    case 6:
    case 7: return formatted(part_time ? "  Part Time Loan Contract" : "  Full Time Loan Contract");
    default:
        return part_time ? formatted("  Part Time Contract") : formatted("  Full Time<%s - COMMENT - contract type>", "");
    }
}

std::string work_permit_text(int p, int m)
{
    // The share is a whole percentage rounded down, and 0 when there are no games, which avoids
    // dividing by zero. Two played and one missed give 200 / 3 = 66.
    const int s = p + m > 0 ? 100 * p / (p + m) : 0;
    // One of each must be tested first, because the next two lines make just one side singular.
    if (p == 1 && m == 1) return formatted("  1 game played, 1 game missed (50%%)");
    if (p == 1) return formatted("  1 game played, <%d - Number 2(e.g.10)> games missed (<%d - Number 3(e.g.75)>%%)", m, s);
    if (m == 1) return formatted("  <%d - Number 1(e.g.45)> games played, 1 game missed (<%d - Number 3(e.g.75)>%%)", p, s);
    return formatted("  <%d - Number 1(e.g.45)> games played, <%d - Number 2(e.g.10)> games missed (<%d - Number 3(e.g.75)>%%)",
                     p, m, s);
}

// The sign of the fee picks the group of texts before kind is looked at. "Loan" needs a negative
// fee; kind 1 with a fee of 0 reads "Free". A negative fee of another kind gives an empty string.
std::string career_move_text(std::int32_t fee, int kind, const char* money)
{
    // Building a std::string from a null pointer is undefined, so a missing money text becomes an
    // empty string here.
    if (fee > 0) return kind == 2 ? formatted("<%s - cash> p/x", money) : std::string(money ? money : "");
    if (fee == 0) return formatted(kind == 2 ? "Exch" : kind == 3 ? "Bos" : "Free");
    return kind == 1 ? formatted("Loan") : std::string();
}

// One cap and one goal have their own wording for the singular. Goals of 0 or less are left out.
std::string caps_text(int c, int g, bool real_with_nationality, bool b_team, bool under_21)
{
    if (c > 1) {
        if (g > 1) return formatted("(<%d - caps> caps/<%d - goals> goals)", c, g);
        if (g == 1) return formatted("(<%d - caps> caps/1 goal)", c);
        return formatted("(<%d - caps> caps)", c);
    }
    if (c == 1) {
        if (g > 1) return formatted("(1 cap/<%d - goals> goals)", g);
        if (g == 1) return formatted("(1 cap/1 goal)");
        return formatted("(1 cap)");
    }
    // Reached with no caps, where goals no longer matter. The B team text wins when both lower
    // levels apply.
    if (!real_with_nationality) return {};
    if (b_team) return formatted("(capped at B Team level)");
    if (under_21) return formatted("(capped at U21 level)");
    return {};
}

int history_rows_per_page(int top, int bottom, int h)
{
    // 60 units of the height are kept back from the rows. With top 100, bottom 500 and h 20 that
    // leaves 340 / 20 = 17 rows. The h test prevents a division by zero.
    const int rows = h > 0 ? (bottom - top - 60) / h : 0;
    return rows < 1 ? 1 : rows;
}

int history_page_count(int entries, int rows)
{
    if (entries <= 100) return 1;
    rows = rows < 1 ? 1 : rows;
    // Adding rows - 1 rounds up so that a part-filled last page counts: 101 entries at 17 rows
    // give 117 / 17 = 6 pages.
    return (entries + rows - 1) / rows;
}

// Code 27 puts the person into a squad and 28 takes him out, with kind naming the squad concerned:
// 0 senior, 1 'B', 2 youth. The list stays empty if he is not eligible or the viewer manages
// neither side.
std::vector<PROFILE_MENU_FACTS::NATIONAL_ITEM> national_squad_items(const NATIONAL_MENU_FACTS& f)
{
    std::vector<PROFILE_MENU_FACTS::NATIONAL_ITEM> items;
    if (!f.eligible || (!f.manages_senior && !f.manages_youth)) return items;
    auto add = [&](const char* text, int code, int kind) { items.push_back({text, code, kind}); };
    // The limit is exclusive, so the oldest age that fits is 23 for an under-23 side and 21
    // otherwise.
    const bool age_fits = f.age < (f.under_23 ? 24 : 22);
    const char* call_up_youth = f.under_23 ? "Call Up To {}<%s - Nation Name(e.g.Scotland>{} Under 23 Squad"
                                           : "Call Up To {}<%s - Nation Name(e.g.Scotland>{} Under 21 Squad";
    const char* move_youth = f.under_23 ? "Move To {}<%s - Nation Name(e.g.Scotland>{} Under 23 Squad"
                                        : "Move To {}<%s - Nation Name(e.g.Scotland>{} Under 21 Squad";
    const char* remove_youth = f.under_23 ? "Remove From {}<%s - Nation Name(e.g.Scotland>{} Under 23 Squad"
                                          : "Remove From {}<%s - Nation Name(e.g.Scotland>{} Under 21 Squad";
    if (!f.manages_senior) {
        // Removal has no age test, so someone who has grown too old can still be taken out of the
        // youth squad.
        if (f.squad == 2) add(remove_youth, 28, 2);
        else if (age_fits) add(call_up_youth, 27, 2);
        return items;
    }
    // A senior manager may move someone into the youth side only if it has no manager of its own.
    // With squad 0, all the flags except under_23 set and age 21, three items result; at age 22
    // the youth move drops out.
    const bool youth_too = f.youth_side_free && f.controls_all && age_fits;
    switch (f.squad) {
    case 0:
        add("Remove From {}<%s - Nation Name(e.g.Scotland)>{} Squad", 28, 0);
        if (f.controls_all && f.b_squad) add("Move To {}<%s - Nation Name(e.g.Scotland>{} 'B' Squad", 27, 1);
        if (youth_too) add(move_youth, 27, 2);
        break;
    case 1:
        add("Move To {}<%s - Nation Name(e.g.Scotland>{} Squad", 27, 0);
        if (f.controls_all) add("Remove From {}<%s - Nation Name(e.g.Scotland>{} 'B' Squad", 28, 1);
        if (youth_too) add(move_youth, 27, 2);
        break;
    case 2:
        add("Move To {}<%s - Nation Name(e.g.Scotland>{} Squad", 27, 0);
        if (f.controls_all && f.b_squad) add("Move To {}<%s - Nation Name(e.g.Scotland>{} 'B' Squad", 27, 1);
        if (f.controls_all && f.youth_side_free) add(remove_youth, 28, 2);
        break;
    default:
        add("Call Up To {}<%s - Nation Name(e.g.Scotland>{} Squad", 27, 0);
        if (f.b_squad && f.controls_all) add("Call Up To {}<%s - Nation Name(e.g.Scotland>{} 'B' Squad", 27, 1);
        if (youth_too) add(call_up_youth, 27, 2);
        break;
    }
    return items;
}

// Items appear in the order they are added, so moving a block changes the menu. A generated person
// gets an empty menu.
std::vector<PROFILE_MENU_ITEM> build_profile_action_menu(const PROFILE_MENU_FACTS& f)
{
    std::vector<PROFILE_MENU_ITEM> items;
    if (f.generated) return items;
    auto add = [&](const char* text, int code, std::int32_t parameter = 0) { items.push_back({text, code, parameter, false}); };
    // A separator is a default item with empty text, and it is skipped at the top of the menu.
    // Each call below is followed by at least one item, which prevents double or trailing
    // separators.
    auto separator = [&] {
        if (!items.empty()) items.push_back({});
    };
    const bool trial = f.has_contract && f.contract_type == 5;
    // Slot 0 is a valid offer; only negative values mean there is none.
    const bool own_offer = f.own_offer >= 0;
    const bool playing = is_playing_job(f.club_job);
    const bool plain_player_job = f.club_job == 11 || f.club_job == 13 || f.club_job == 15;
    // 1 the short list.
    if (!f.contract_club_current && f.can_hold_contract && !f.viewer_kind_5 && f.has_player && !f.retired)
        f.on_short_list ? add("Remove From Shortlist", 10) : add("Add To Shortlist", 11);
    // 2 the team assignment.
    static const char* const assignments[4] = {"Promote To Seniors", "Relegate To Reserves", "Promote To 'A' Team",
                                               "Relegate To 'B' Team"};
    // Assignment 1 maps to index 0, "Promote To Seniors". The range test keeps the index within
    // the four entries, and 0 adds nothing.
    if (f.team_assignment >= 1 && f.team_assignment <= 4) add(assignments[f.team_assignment - 1], 3);
    // 3 transfer status.
    if ((f.club_current || f.contract_club_current) && !trial && plain_player_job) add("Set Transfer Status", 5);
    // The transfer and loan lists of the viewer's own player (the listing dialog of the transfer screens).
    if (f.contract_club_current && !trial && plain_player_job && !f.has_loan_contract && !f.transfer_arranged &&
        !f.free_transfer_listed) {
        f.listed_by_club ? add("Remove From Transfer List", 8) : add("Transfer List Player", 7);
        f.loan_listed ? add("Remove From Loan List", 26) : add("List For Loan", 25);
    }
    // 4 a loan player at the viewer's club.
    if (f.has_club && f.has_loan_contract && f.club_current) add("Terminate Loan Deal", 24);
    // 5-10 the viewer's own contract holders.
    if (f.contract_club_current && !trial) {
        if (!f.transfer_arranged && !f.free_transfer_listed && !f.leaving) add("Offer New Contract", 6);
        if (!playing) add("Terminate Contract", 31);
        // Shares code 24 with "Terminate Loan Deal" above, so the code alone does not tell the two
        // items apart.
        if (f.has_loan_contract && f.loan_type != 7) add("Recall From Loan", 24);
        if (playing) add("Discipline Player", 36);
        // Any one of the three grievance bits is enough.
        if (f.has_contract && !f.injured && !f.awol && (f.grievances & (0x20u | 0x40u | 0x20000u)) != 0)
            add("Give player leave of absence", 46);
        if (!f.has_loan_contract && !f.live_offers && !f.transfer_arranged && !f.free_transfer_listed && plain_player_job)
            add("Release On A Free", 9);
    }
    // 11-13 the own offer.
    if (own_offer && f.own_offer_state == 5 && !f.transfer_arranged) add("Offer Contract", 12, f.own_offer);
    // The offer's slot travels as the item's parameter, so the handler can tell which offer is
    // meant.
    if (own_offer) add("Withdraw Transfer Bid", 13, f.own_offer);
    if (own_offer && (f.own_offer_state == 0 || f.own_offer_state == 1) && f.has_contract && f.contract_club_exists &&
        !f.own_offer_loan)
        add("Change Transfer Bid", 14, f.own_offer);
    // 14 a trial for a man without a club.
    if (!f.has_club && f.viewer_has_club && !own_offer && !f.transfer_arranged && !f.contract_offer_open &&
        f.can_hold_contract && f.has_player && !f.retired)
        add("Offer Trial", 23);
    // 15, 16 approaches for a computer club's player.
    const bool buy = f.has_contract && f.contract_club_exists && !f.contract_club_current && !f.transfer_arranged &&
                     !own_offer && f.viewer_has_club && !f.european_rolling && !trial && !f.viewer_club_is_b &&
                     f.has_player && f.can_hold_contract && !f.retired;
    // Shared by both approaches; the loan item adds further limits on job, existing loan and
    // current club. An offer already made blocks both.
    if (buy) add("Approach To Buy", 16);
    if (buy && f.club_job != 12 && !f.has_loan_contract && !f.club_current) add("Approach To Loan", 22);
    // 17 a man free to sign.
    const bool free_to_sign = !f.has_club || trial || !f.has_player || (f.out_of_protection && f.new_rules);
    // A man on trial may be signed even when the viewer's club holds his contract; others may not.
    // The trial test in buy keeps him from also getting the two approaches above.
    if (f.viewer_has_club && free_to_sign && (trial || !f.contract_club_current) && f.real && !f.human_slot &&
        f.can_hold_contract && !own_offer && !f.retired)
        add("Approach To Sign", 15);
    // 18 the national squads.
    if (!f.national.empty()) {
        separator();
        // The squad kind becomes the parameter, which tells apart items with the same code, such
        // as moves to the 'B' and youth squads.
        for (const auto& item : f.national) items.push_back({item.text, item.code, item.kind, false});
    }
    // 19 scouting.
    if (f.viewer_has_club && !f.club_current && !f.contract_club_current && f.has_player && !f.scout_request)
        add("Scout Player", 41);
    // 20 the nickname.
    f.has_nickname ? add("Edit Nickname", 37) : add("Set Nickname", 38);
    // 21, 22 reports.
    if (f.own_report_club && f.has_player) {
        // Tested before separating, because without a coach or physios no report item would follow
        // the line.
        if (f.has_coach || f.has_physios) separator();
        if (f.has_physios) add("Request Physio Report", 43);
        if (f.has_coach) add("Request Coach Report", 42);
    }
    // 23 rehabilitation.
    if (f.own_report_club && f.physio_flag && f.rehab_possible) {
        separator();
        add("Send for Rehabilitation", 45);
    }
    // 24 the manager's note.
    if (f.real && f.notes_store) {
        separator();
        add(f.has_note ? "Edit Manager Note" : "Create Manager Note", 44);
    }
    // 25 the comparison.
    if (f.has_player && f.real && !f.retired) {
        // The three comparison items must stay directly behind this heading, which has no code of
        // its own.
        items.push_back({"Compare Players", 0, 0, true});
        // The stored name only selects the wording here. The marker stays in the text, so the name
        // still has to be filled in when the item is drawn.
        items.push_back({f.first_compare.empty() ? "Set as 1st player in comparison"
                                                 : "Set as 1st player in comparison ( <%s - Staff Name (eg. Ewan Tolmie)> )",
                         47, 0, false});
        items.push_back({f.second_compare.empty() ? "Set as 2nd player in comparison"
                                                  : "Set as 2nd player in comparison ( <%s - Staff Name (eg. Ewan Tolmie)> )",
                         48, 0, false});
        items.push_back({"Compare two chosen players", 49, 0, false});
    }
    return items;
}
