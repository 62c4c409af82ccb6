// The decisions of the person profile screen that do not need a page: which tabs a person has, which
// openings are refused, which texts the panels choose, and the Action menu's items from the facts the draw
// gathers. The screen and its panels draw what these answer; the tests read them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct STAFF;

// Who the person is, as far as the screen's frame cares.
struct PROFILE_PERSON_KIND {
    bool generated = false;   // a generated squad filler (id at or above the staff count)
    bool human_slot = false;  // one of the human managers' own records
    bool has_player = false;
    bool has_staff = false;
    bool has_club = false;
    int club_job = 0;
    int national_job = 0;
};
PROFILE_PERSON_KIND profile_person_kind(const STAFF& person);

// Tabs 1 Profile .. 5 History.
enum class PROFILE_TAB_STATE { hidden, dimmed, live };
PROFILE_TAB_STATE profile_tab_state(const PROFILE_PERSON_KIND& kind, int tab);
// Whether the screen refuses to open for the person (no message).
bool profile_opening_refused(const PROFILE_PERSON_KIND& kind);
// The tab the screen opens on for a requested tab.
int profile_opening_tab(const PROFILE_PERSON_KIND& kind, int tab);
// The profile view (variable 4) and history view (variable 5) an opening gives.
void profile_opening_views(const PROFILE_PERSON_KIND& kind, int mode, std::int32_t& view, std::int32_t& history);
bool is_playing_job(int job);

// The preferred-foot text (its format, to be formatted with an empty argument) from the two foot ratings.
const char* preferred_foot_text(int left_foot, int right_foot);
// The coaching-style text from the non-player's style value 1..20.
const char* coaching_style_text(int style);
// The "  Condition" row of the Injuries & Bans panel: the injury status, the condition in percent, the
// jadedness and the season's senior appearances.
std::string condition_row_text(int status, int condition, int jadedness, double appearances);
// The "  Training" row.
std::string training_row_text(int status, bool missed_training);
// The "  Type" row of the Contract panel from the contract's type byte (with its part-time bit); none: "N/A".
std::string contract_type_text(const std::uint8_t* type_flags);
// The work permit row from the games played and missed.
std::string work_permit_text(int played, int missed);
// The move of a Playing Career row from the history record's fee and kind (0 plain, 1 loan, 2 exchange,
// 3 free under the "Bos" rule); the money text of a positive fee is given.
std::string career_move_text(std::int32_t fee, int kind, const char* money);
// The subtitle's caps part, empty when none is shown.
std::string caps_text(int caps, int goals, bool real_with_nationality, bool b_team_caps, bool under_21_caps);
// Rows of the history table per page: at least 1, so the paging never divides by zero.
int history_rows_per_page(int top, int bottom, int line_height);
// The page count of a list of `entries` shown `rows` a page: 1 for a list that is not paged (100 or fewer).
int history_page_count(int entries, int rows);

// The Action menu's items.
struct PROFILE_MENU_FACTS {
    bool generated = false, human_slot = false, real = true;
    bool has_player = false, has_staff = false, retired = false;
    int club_job = 0;
    bool has_club = false;            // the person has a club
    bool club_current = false;        // his club is run by the viewer
    bool has_contract = false;
    bool contract_club_current = false;
    bool contract_club_exists = false;
    int contract_type = 0;            // low six bits
    bool leaving = false;             // the contract's leaving flag
    std::uint32_t grievances = 0;
    bool has_loan_contract = false;
    int loan_type = 0;
    bool can_hold_contract = true;
    bool transfer_arranged = false;
    bool free_transfer_listed = false;
    bool listed_by_club = false, loan_listed = false;
    bool live_offers = false;
    bool injured = false, awol = false;
    int team_assignment = 0;          // 1..4 promote/relegate, 0 none
    bool viewer_has_club = false;
    bool viewer_kind_5 = false;
    bool viewer_club_is_b = false;
    bool on_short_list = false;
    bool european_rolling = false;    // type 1 under the European transfer rules of the club's nation
    bool out_of_protection = false;   // out of contract protection as the Approach To Sign item reads it
    bool new_rules = false;           // the new transfer rules apply to him
    bool scout_request = false;       // a scout report on him is requested already
    bool has_nickname = false;
    bool own_report_club = false;     // his club (or its parent) is the viewer's
    bool has_coach = false, has_physios = false;
    bool physio_flag = false, rehab_possible = false;
    bool notes_store = false, has_note = false;
    // The own offer (the viewer's club's last bid for him): -1 none, else its slot, state and loan type.
    std::int32_t own_offer = -1;
    int own_offer_state = 0;
    bool own_offer_loan = false;
    bool contract_offer_open = false;  // an open contract offer from the viewer's club
    // National squad items (already resolved by the caller: text and code/kind), added after item 17.
    struct NATIONAL_ITEM {
        std::string text;
        int code = 0, kind = 0;
    };
    std::vector<NATIONAL_ITEM> national;
    std::string first_compare, second_compare;  // the comparison players' names, empty none
};

// The national squad items of the Action menu, from what the viewer manages and where the person stands.
struct NATIONAL_MENU_FACTS {
    bool manages_senior = false;  // the viewer manages a nation's senior side
    bool manages_youth = false;   // the viewer manages a nation's second (youth) side
    bool eligible = false;        // the person may play for the viewer's side
    int squad = -1;               // the squad he is in: 0 senior, 1 'B', 2 youth, -1 none
    bool controls_all = false;    // the viewer controls all of his nation's sides
    bool b_squad = false;         // the senior side keeps a 'B' squad (a reserve team)
    bool youth_side_free = false; // the nation's second side has no manager of its own
    bool under_23 = false;        // the nation's second side is an under-23 side
    int age = 0;
};
std::vector<PROFILE_MENU_FACTS::NATIONAL_ITEM> national_squad_items(const NATIONAL_MENU_FACTS& facts);

// The Non-Playing view's tactical rows: the preferred style from the attacking and directness preferences, and
// the other styles he likes (pressing, offside trap, man-marking), "  -" for none.
const char* preferred_style_text(int attacking, int directness);
std::vector<const char*> other_style_lines(int pressing, int offside_trap, int man_marking);

struct PROFILE_MENU_ITEM {
    std::string text;   // the text's format; empty: a separator
    int code = 0;
    std::int32_t parameter = 0;
    bool sub_menu = false;  // "Compare Players": opens the three comparison items that follow it
};
std::vector<PROFILE_MENU_ITEM> build_profile_action_menu(const PROFILE_MENU_FACTS& facts);
