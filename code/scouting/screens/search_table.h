// The result table of the search screen: the heading line and one page of rows of the current view.
#pragma once

#include <cstddef>
#include <vector>

#include "code/scouting/player_search.h"

class SEARCH_EDIT_SESSION;
struct STAFF;

void add_search_table(SEARCH_EDIT_SESSION& session, const std::vector<SEARCH_RESULT>& list, const STAFF& viewer, int top,
                      int bottom, int rows, bool delete_mode);
// The count line under the table: `listed` entries shown of `total` before the filters.
void search_count_line(int kind, int listed, int total, char* text, std::size_t size);
