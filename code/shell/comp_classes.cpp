// The class-stem table: each competition class of the leagues, cups and international competitions enters
// its stem and constructor here as it is built. A stem not listed (or listed without a constructor) leaves
// its place in the creator's list empty.
#include <cstring>
#include <set>
#include <string>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/leagues/ger_first.h"
#include "code/comp/leagues/ger_regional.h"
#include "code/comp/leagues/ger_second.h"
#include "code/comp/leagues/gre_prm.h"
#include "code/comp/leagues/gre_second.h"
#include "code/comp/leagues/hol_first.h"
#include "code/comp/leagues/hol_prm.h"
#include "code/shell/comp_creators.h"

namespace {

COMP_CONSTRUCTOR (*class_override)(const char*) = nullptr;

}  // namespace

const std::vector<COMP_CLASS>& comp_class_table()
{
    static const std::vector<COMP_CLASS> table = {
        // {"eng_prm", construct_eng_prm}, ... one row per class as the classes land.
        {"ger_first", construct_ger_first},
        {"ger_second", construct_ger_second},
        {"ger_regional", construct_ger_regional},
        {"gre_prm", construct_gre_prm},
        {"gre_second", construct_gre_second},
        {"hol_prm", construct_hol_prm},
        {"hol_first", construct_hol_first},
    };
    return table;
}

COMP_CONSTRUCTOR find_comp_class(const char* stem)
{
    if (!stem) return nullptr;
    if (class_override) return class_override(stem);
    for (const COMP_CLASS& row : comp_class_table())
        if (std::strcmp(row.stem, stem) == 0 && row.construct) return row.construct;
    // Once per stem and process: the debug text is not flooded by every load.
    static std::set<std::string> noted;
    if (noted.insert(stem).second) debug_text("competition class '%s' is not built yet: its place stays empty", stem);
    return nullptr;
}

void set_comp_class_override(COMP_CONSTRUCTOR (*lookup)(const char* stem)) { class_override = lookup; }
