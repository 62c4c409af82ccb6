// The orders of the search result table: one comparator per sortable column, and the rule that chooses one
// from a search's sort bits. A comparator answers negative when a goes first, 0 when the two are equal and
// positive when b goes first; equal keys end with the name order (second name, then first name), except that
// the two contract orders count two persons without a contract as equal at once.
#pragma once

#include <cstdint>
#include <vector>

#include "code/scouting/player_search.h"

struct STAFF;

// What the comparators read besides the two entries: the view's statistic and attribute columns and the
// manager who looks (his fog of war, his club's nation).
struct SEARCH_SORT_CONTEXT {
    std::uint8_t stat_column = 255;
    std::uint8_t sort_attribute = 255;
    const STAFF* viewer = nullptr;
};

using SEARCH_RESULT_ORDER = int (*)(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);

// The comparator of the sort bits, with the high word of the filters' options (its scout grade option) and
// whether the search is a staff search; null: no sort (the entries stay in staff-id order).
SEARCH_RESULT_ORDER choose_result_order(std::int32_t sort_bits, std::uint32_t options_high, bool staff_search);
// Sorts the entries in the order (a stable sort, so equal entries keep their staff-id order).
void sort_search_results(std::vector<SEARCH_RESULT>& results, SEARCH_RESULT_ORDER order, const SEARCH_SORT_CONTEXT& context);

int compare_results_by_name(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_best_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_current_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_potential_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_status(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_note(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_international_status(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_club(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_club_or_nation(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_based(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_position(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_job(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_value(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_reputation(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_statistic(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_player_attribute(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_staff_attribute(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_nationality(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_age(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_caps(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_international_goals(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_form(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_morale(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_condition(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_wage(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_contract_expiry(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_release_clause(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_matches_watched(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_report_goals(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_report_assists(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_report_conceded(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_report_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
int compare_results_by_last_match(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context);
